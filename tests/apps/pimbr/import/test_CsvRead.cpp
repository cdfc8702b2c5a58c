/*
 * Checks readCsv, which turns CSV bytes into an AddressTable holding a header, rows, the source
 * line of each row and the name of the encoding, and readAddressFile on paths that are missing or
 * are not files. Each case gives bytes together with either the table they must yield or the start
 * of an error that names the file and the line. Lines count physical lines from 1 with the header
 * included, so a quoted field that spans lines moves the next row's line on. Any error leaves the
 * table without rows.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "apps/pimbr/import/AddressTable.h"
#include "base/Cp932.h"

namespace quenby::pimbr {
namespace {

// Gives the rows field of a case one QList<QStringList> value built from nested braces.
QList<QStringList> Rows(std::initializer_list<QStringList> rows)
{
    return QList<QStringList>(rows);
}

struct CsvCase {
    const char* what;
    QByteArray bytes;
    QStringList header;
    QList<QStringList> rows;
    // The 1-based source line each row starts on.
    QList<int> lines;
};

// Separators, quotes, line ends and blank lines, each with the table it must give.
TEST(CsvReadTest, SplitsFieldsAndRows)
{
    const QList<CsvCase> cases = {
        {"comma, LF", "a,b\n1,2\n3,4\n", {"a", "b"}, Rows({{"1", "2"}, {"3", "4"}}), {2, 3}},
        {"CR LF, no final line end", "a,b\r\n1,2\r\n3,4", {"a", "b"}, Rows({{"1", "2"}, {"3", "4"}}), {2, 3}},
        {"CR alone", "a,b\r1,2\r3,4\r", {"a", "b"}, Rows({{"1", "2"}, {"3", "4"}}), {2, 3}},
        {"tab, commas inside", "a\tb\tc\nx,y\t2\t\n", {"a", "b", "c"}, Rows({{"x,y", "2", ""}}), {2}},
        {"quoted separator and doubled quote", "a,b\n\"1,5\",\"say \"\"hi\"\"\"\n", {"a", "b"},
         Rows({{"1,5", "say \"hi\""}}), {2}},
        {"line break inside quotes counts its lines", "a,b\n\"x\r\ny\",1\n\"p\nq\nr\",2\n", {"a", "b"},
         Rows({{"x\r\ny", "1"}, {"p\nq\nr", "2"}}), {2, 4}},
        {"quote inside an unquoted field is text", "a,b\n5\"3,x\n", {"a", "b"}, Rows({{"5\"3", "x"}}), {2}},
        {"tab told from the header after blank lines", "\r\n\r\na\tb\r\nx,y\t2\r\n", {"a", "b"}, Rows({{"x,y", "2"}}), {4}},
        {"blank lines and empty rows passed over", "\n\na,b\n\n,\n1,2\n", {"a", "b"}, Rows({{"1", "2"}}), {6}},
        {"short row padded, long row cut", "a,b,c\n1\n1,2,3,4\n", {"a", "b", "c"}, Rows({{"1", "", ""}, {"1", "2", "3"}}),
         {2, 3}},
        {"header names trimmed", " a , b\n1,2\n", {"a", "b"}, Rows({{"1", "2"}}), {2}},
        {"header only", "a,b\n", {"a", "b"}, {}, {}},
    };
    for (const CsvCase& c : cases) {
        // The name passed in is used only in error messages.
        const TableRead read = readCsv(c.bytes, QStringLiteral("list.csv"));
        ASSERT_FALSE(read.error) << c.what << ": " << read.error->toStdString();
        EXPECT_EQ(read.table.header, c.header) << c.what;
        EXPECT_EQ(read.table.rows, c.rows) << c.what;
        EXPECT_EQ(read.table.lines, c.lines) << c.what;
    }
}

// The encoding is told by the byte order mark, then by valid UTF-8, else CP932.
TEST(CsvReadTest, TellsTheEncoding)
{
    const QString text = QStringLiteral("氏名,住所\n髙橋　〜,東京都港区①\n");
    struct Case {
        QByteArray bytes;
        const char* encoding;
    };
    const QList<Case> cases = {
        {text.toUtf8(), "UTF-8"},
        {"\xEF\xBB\xBF" + text.toUtf8(), "UTF-8 (BOM)"},
        {EncodeCp932(text, Unmappable::Question), "CP932"},
    };
    // The same field must decode to the same text under every encoding, so each encoding has to
    // round-trip these characters.
    for (const Case& c : cases) {
        const TableRead read = readCsv(c.bytes, QStringLiteral("list.csv"));
        ASSERT_FALSE(read.error) << c.encoding;
        EXPECT_EQ(read.table.encoding, QString::fromUtf8(c.encoding));
        EXPECT_EQ(read.table.header, QStringList({QStringLiteral("氏名"), QStringLiteral("住所")})) << c.encoding;
        ASSERT_EQ(read.table.rows.size(), 1) << c.encoding;
        EXPECT_EQ(read.table.rows.first().at(1), QStringLiteral("東京都港区①")) << c.encoding;
    }
}

// What cannot be read is refused whole, with the file and the line where the fault is.
TEST(CsvReadTest, BrokenFilesNameFileAndLine)
{
    struct Case {
        QByteArray bytes;
        const char* error;
    };
    const QList<Case> cases = {
        {"a,b\n1,2\n\"open,3\n4,5\n", "list.csv の 3 行目: 引用符"},
        {"a,b\n\"x\ny\",1\n2,\"z\n", "list.csv の 4 行目: 引用符"},
        {QByteArray("a,b\n1,2\n3,\0\n", 12), "list.csv の 3 行目: 文字ではないバイト"},
        {"a,b\n1,2\n\x85\x81\xFF\n", "list.csv の 3 行目: 文字ではないバイト"},
        {"\xFF\xFE" "a\0,\0", "list.csv の 1 行目: UTF-16"},
        {"", "list.csv の 1 行目: 見出しの行がありません"},
        {"\n,,\n", "list.csv の 1 行目: 見出しの行がありません"},
    };
    for (const Case& c : cases) {
        // A full path goes in, but the messages expected above begin with the bare file name.
        const TableRead read = readCsv(c.bytes, QStringLiteral("/home/user/list.csv"));
        ASSERT_TRUE(read.error) << c.error;
        EXPECT_TRUE(read.error->startsWith(QString::fromUtf8(c.error))) << read.error->toStdString();
        EXPECT_TRUE(read.table.rows.isEmpty()) << c.error;
    }
}

// A file that is not there or not a file says so with its name.
TEST(CsvReadTest, MissingFileOrFolderIsAnError)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Creates a folder under the file's name, so the second path exists but is not a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("住所録.csv")));
    const QStringList paths = {QStringLiteral("/nonexistent/住所録.csv"), folder.filePath(QStringLiteral("住所録.csv"))};
    for (const QString& path : paths) {
        const TableRead read = readAddressFile(path);
        ASSERT_TRUE(read.error) << path.toStdString();
        // For both paths the error must begin with the bare file name followed by a space.
        EXPECT_TRUE(read.error->startsWith(QStringLiteral("住所録.csv "))) << read.error->toStdString();
    }
}

}  // namespace
}  // namespace quenby::pimbr
