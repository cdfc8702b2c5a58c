/*
 * Tests the CP932 text file layer. WriteTextFile writes lines ending in CR LF and returns an error
 * text only on failure; characters outside CP932 become question marks or escapes. ReadTextFile
 * reads the lines back, optionally unescaping them, and reports existence and errors.
 * TextFileReader reads or skips one line at a time across its buffers and refuses anything but a
 * regular file. It stops with an error at a line longer than kLongestLine or in a huge file
 * without line ends.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/TextFile.h"
#include "support/FifoWatchdog.h"
#include "support/FileBytes.h"
#include "support/ReadBudget.h"

using namespace quenby;

namespace {

// Reads a file's raw bytes. A failed open is only flagged with EXPECT, because gtest's ASSERT
// cannot be used in a function that returns a value.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

}  // namespace

TEST(TextFile, WritesCp932WithCrLfAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    const QStringList lines = {QStringLiteral("東京都港区"), QString(), QStringLiteral(" 0 "), QStringLiteral("ｶﾅ")};
    // An empty QString becomes a bare CR LF, and the last line also gets its CR LF.
    ASSERT_FALSE(WriteTextFile(path, lines, Unmappable::Question));
    // 東 is 0x93 0x8C in Shift_JIS; half-width katakana are single bytes.
    EXPECT_EQ(bytesOf(path), QByteArray("\x93\x8C\x8B\x9E\x93\x73\x8D\x60\x8B\xE6\r\n\r\n 0 \r\n\xB6\xC5\r\n"));
    const TextFileRead read = ReadTextFile(path);
    EXPECT_TRUE(read.exists);
    EXPECT_TRUE(read.error.isEmpty());
    EXPECT_EQ(read.lines, lines);
}

TEST(TextFile, KeepsALoneLineFeedInsideItsLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lf.ini"));
    // Only CR LF splits lines, so an LF inside a value is written as is and read back within its
    // line.
    ASSERT_FALSE(WriteTextFile(path, {QStringLiteral("a\nb"), QStringLiteral("c")}, Unmappable::Question));
    EXPECT_EQ(ReadTextFile(path).lines, QStringList({QStringLiteral("a\nb"), QStringLiteral("c")}));
}

TEST(TextFile, CharactersOutsideCp932SurviveOnlyWhenEscaped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("u.ini"));
    // The text mixes characters outside CP932 with text that already looks like escapes. With
    // Escape it must read back exactly, so the escape-like text in the value must not be unescaped
    // on reading.
    const QString text = QStringLiteral("𠮷野家😀&#x41;&#x20BB7");
    ASSERT_FALSE(WriteTextFile(path, {text}, Unmappable::Escape));
    EXPECT_EQ(ReadTextFile(path, EscapedText::Unescape).lines, QStringList{text});
    ASSERT_FALSE(WriteTextFile(path, {text}, Unmappable::Question));
    // With Question, each character outside CP932 becomes a single '?', even one stored as a
    // surrogate pair. Read without unescaping, the escape-like text stays as written.
    EXPECT_EQ(ReadTextFile(path).lines, QStringList{QStringLiteral("?野家?&#x41;&#x20BB7")});
}

TEST(TextFile, DamagedBytesAndOddPathsAreReadWithoutFailing)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.ini"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The middle line holds bytes that are not valid CP932, and the last line ends in a stray
        // byte with no line end. Both still come back as lines, and the bad bytes become U+FFFD.
        f.write(QByteArray("ok\r\n\x81\xFF\x82\r\nend\x83", 12));
    }
    const TextFileRead read = ReadTextFile(garbage);
    ASSERT_EQ(read.lines.size(), 3);
    EXPECT_EQ(read.lines[0], QStringLiteral("ok"));
    EXPECT_TRUE(read.lines[1].contains(QChar(0xFFFD)));
    EXPECT_TRUE(read.lines[2].startsWith(QStringLiteral("end")));

    const TextFileRead missing = ReadTextFile(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_FALSE(missing.exists);
    EXPECT_TRUE(missing.lines.isEmpty());

    // A folder under the file's name exists but cannot be read, so exists is true and the error is
    // set.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    const TextFileRead folder = ReadTextFile(dir.filePath(QStringLiteral("folder.ini")));
    EXPECT_TRUE(folder.exists);
    EXPECT_FALSE(folder.error.isEmpty());
}

TEST(TextFile, AFailedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.ini"));
    ASSERT_FALSE(WriteTextFile(path, {QStringLiteral("old")}, Unmappable::Question));
    // A folder standing where the file's folder should be makes every write fail.
    const QString blocked = dir.filePath(QStringLiteral("keep.ini/inner.ini"));
    // A value here means an error text came back, and the old file must keep its line.
    EXPECT_TRUE(WriteTextFile(blocked, {QStringLiteral("new")}, Unmappable::Question).has_value());
    EXPECT_EQ(ReadTextFile(path).lines, QStringList{QStringLiteral("old")});
}

TEST(TextFile, ReadsOnlyTheLinesAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a\r\nb\r\nc");
    }
    // A negative maxLines reads every line, zero reads none, and a count past the end stops at the
    // last line. The last line has no line end yet is still read.
    const struct {
        qsizetype maxLines;
        QStringList expected;
    } cases[] = {
        {-1, {"a", "b", "c"}}, {0, {}}, {1, {"a"}}, {2, {"a", "b"}}, {3, {"a", "b", "c"}}, {9, {"a", "b", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadTextFile(path, EscapedText::Keep, c.maxLines).lines, c.expected) << c.maxLines;
}

TEST(TextFileReader, SkipsAndReadsLinesAcrossEveryBufferBoundary)
{
    // Line ends land on both sides of the reader's 64 KiB buffers: a CR as the last byte of one
    // buffer with its LF first in the next, a lone CR there, and lines longer than a buffer.
    const qsizetype chunk = 64 * 1024;
    const struct {
        qsizetype firstLine;
        QByteArray end;
    } cases[] = {
        {chunk - 1, "\r\n"}, {chunk - 1, "\r"}, {chunk - 2, "\r\n"}, {chunk, "\r\n"},
        {3 * chunk + 5, "\r\n"}, {0, "\r\n"}, {chunk - 1, "\r\r\n"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.ini"));
    for (const auto& c : cases) {
        const QByteArray first(c.firstLine, 'x');
        // After the first line come a CP932 character, an escape, an empty line and a last line
        // without a line end.
        QByteArray bytes = first + c.end + "\x93\x8C&#x1F600;\r\n\r\nlast";
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // A lone CR ends a line, so with CR CR LF the first CR ends the long line, and the CR LF
        // then ends an empty line.
        const QStringList rest = c.end == "\r\r\n" ? QStringList{QString(), QStringLiteral("東😀"), QString(), QStringLiteral("last")}
                                                     : QStringList{QStringLiteral("東😀"), QString(), QStringLiteral("last")};
        TextFileReader skipping(path, EscapedText::Unescape);
        // Skipping must find the end of the first line even when it lies past several buffers.
        ASSERT_TRUE(skipping.skipLine()) << c.firstLine;
        QStringList read;
        while (const auto line = skipping.readLine())
            read << *line;
        EXPECT_EQ(read, rest) << c.firstLine;
        EXPECT_FALSE(skipping.skipLine());
        EXPECT_TRUE(skipping.error().isEmpty());

        TextFileReader reading(path, EscapedText::Unescape);
        const std::optional<QString> line = reading.readLine();
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(*line, QString::fromLatin1(first)) << c.firstLine;
        // Reading the long line must not cut it at a buffer boundary. It comes back whole, and the
        // next line follows.
        EXPECT_EQ(reading.readLine(), rest.first()) << c.firstLine;
    }
}

TEST(TextFileReader, AMissingFileOrAFolderHasNoLines)
{
    QTemporaryDir dir;
    TextFileReader missing(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.skipLine());
    EXPECT_EQ(missing.readLine(), std::nullopt);

    TextFileReader folder(dir.path());
    EXPECT_TRUE(folder.exists());
    EXPECT_FALSE(folder.error().isEmpty());
    EXPECT_EQ(folder.readLine(), std::nullopt);

    const QString empty = dir.filePath(QStringLiteral("empty.ini"));
    // An empty file exists and has no error, but it gives no lines.
    QFile(empty).open(QIODevice::WriteOnly);
    TextFileReader nothing(empty);
    EXPECT_TRUE(nothing.exists());
    EXPECT_TRUE(nothing.error().isEmpty());
    EXPECT_EQ(nothing.readLine(), std::nullopt);
}

TEST(TextFileReader, OnlyARegularFileIsRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.ini"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // A device that does give lines.
    const QString random = dir.filePath(QStringLiteral("random.ini"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/urandom"), random));
    const QString toFifo = dir.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(fifo, toFifo));

    // Each non-regular path must give no line and an error naming the path, without blocking.
    // /dev/urandom would give lines if it were read.
    for (const QString& path : {fifo, zero, random, toFifo, dir.path()}) {
        test::FifoWatchdog watchdog(fifo, "written\r\n");
        TextFileReader reader(path);
        EXPECT_EQ(reader.readLine(), std::nullopt) << path.toStdString();
        EXPECT_FALSE(reader.skipLine());
        EXPECT_TRUE(watchdog.finished()) << path.toStdString() << " blocked in opening";
        EXPECT_TRUE(reader.exists());
        EXPECT_TRUE(reader.error().contains(path)) << reader.error().toStdString();
    }
}

TEST(TextFileReader, ALineLongerThanAnyValueIsDamageAndEndsTheReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.ini"));
    const qsizetype longest = TextFileReader::kLongestLine;
    const struct {
        qsizetype length;
        bool kept;
    } cases[] = {{longest, true}, {longest + 1, false}, {3 * longest, false}};
    for (const auto& c : cases) {
        test::WriteFileBytes(path, "first\r\n" + QByteArray(c.length, 'x') + "\r\nlast\r\n");
        for (const bool skip : {false, true}) {
            TextFileReader reader(path);
            EXPECT_EQ(reader.readLine(), QStringLiteral("first"));
            const bool passed = skip ? reader.skipLine() : reader.readLine().has_value();
            EXPECT_EQ(passed, c.kept) << c.length;
            EXPECT_EQ(reader.readLine(), c.kept ? std::optional(QStringLiteral("last")) : std::nullopt) << c.length;
            EXPECT_EQ(reader.error().isEmpty(), c.kept) << c.length;
        }
    }

    // The longest text an input takes, of characters each written as an escape, comes back.
    const QString value(32767, QChar(0x301C));
    ASSERT_FALSE(WriteTextFile(path, {value, QStringLiteral("last")}, Unmappable::Escape));
    // The escapes average more than eight bytes per character, so the file's line is far longer
    // than the text it holds.
    ASSERT_GT(QFileInfo(path).size(), 8 * 32767);
    EXPECT_EQ(ReadTextFile(path, EscapedText::Unescape).lines, QStringList({value, QStringLiteral("last")}));
}

// A sparse file of 20 GB costs nothing on the disk, and reads as 20 GB of zero bytes.
TEST(TextFileReader, AHugeFileOfOneLineIsLeftAfterItsFirstMebibyte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing the new empty file makes it 20 GiB of zero bytes with no line end.
        ASSERT_TRUE(file.resize(qint64(20) << 30));
    }
    for (const bool skip : {false, true}) {
        const qint64 before = test::BytesReadSoFar();
        ASSERT_GE(before, 0);
        {
            // With the address space capped at 1 GiB the whole line cannot be buffered. The reader
            // must give up, and the process must read under 16 MiB.
            test::AddressSpaceLimit limit(qint64(1) << 30);
            TextFileReader reader(path);
            EXPECT_FALSE(skip ? reader.skipLine() : reader.readLine().has_value());
            EXPECT_FALSE(reader.error().isEmpty());
        }
        EXPECT_LT(test::BytesReadSoFar() - before, 16 << 20) << (skip ? "skipping" : "reading");
    }
}
