/*
 * Tests SenderFile on disk: the file name for each direction, the exact bytes written, and reading
 * back commas and characters outside CP932. Further tests cover short, damaged and missing files.
 * Others check that a failed or broken-off write names the file and leaves the old one in place.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/FileBytes.h"

#include "support/FileSizeLimit.h"
#include "base/Cp932.h"
#include "base/TextFile.h"
#include "document/SenderFile.h"

namespace quenby {
namespace {

using SenderLines = SenderFile::SenderLines;

// One sample holding a comma, two characters CP932 lacks and an empty sixth line, so a single
// write exercises every escape.
const SenderLines kSender = {
    QStringLiteral("1000001"),       QStringLiteral("東京都千代田区,千代田1-1"),
    QStringLiteral("𠮷野ビル"),      QStringLiteral("株式会社 見本"),
    QStringLiteral("山田 太郎 😀"),  QString(),
};

class SenderFileTest : public ::testing::Test {
protected:
    QString path(int direction = 1) const { return SenderFile::path(m_dir.path(), direction); }

    void writeBytes(const QByteArray& bytes) const { test::WriteFileBytes(path(), bytes); }
    QByteArray bytes() const { return test::FileBytes(path()); }

    QTemporaryDir m_dir;
};

TEST_F(SenderFileTest, FileNamePerDirection)
{
    EXPECT_EQ(SenderFile::fileName(0), QStringLiteral("quenS0.ini"));
    EXPECT_EQ(SenderFile::fileName(1), QStringLiteral("quenS1.ini"));
    EXPECT_EQ(SenderFile::path(QStringLiteral("/data/Tool"), 0), QStringLiteral("/data/Tool/quenS0.ini"));
}

TEST_F(SenderFileTest, WritesElevenLinesOfMarkedTextsThenEmptyLines)
{
    ASSERT_FALSE(SenderFile::write(path(), kSender).has_value());
    // Each of the six values becomes a line starting with the mark, and a comma becomes "#$%&". A
    // character outside CP932 becomes a hexadecimal character reference. Five empty lines follow,
    // eleven CRLF-ended lines in all.
    const QByteArray expected =
        EncodeCp932(QStringLiteral("%#$#$%1000001\r\n"
                                   "%#$#$%東京都千代田区#$%&千代田1-1\r\n"
                                   "%#$#$%&#x20BB7;野ビル\r\n"
                                   "%#$#$%株式会社 見本\r\n"
                                   "%#$#$%山田 太郎 &#x1F600;\r\n"
                                   "%#$#$%\r\n"
                                   "\r\n\r\n\r\n\r\n\r\n"),
                    Unmappable::Question);
    EXPECT_EQ(bytes(), expected);
}

TEST_F(SenderFileTest, WrittenSenderComesBackWithCommasAndCharactersOutsideCp932)
{
    for (int direction : {0, 1}) {
        ASSERT_FALSE(SenderFile::write(path(direction), kSender).has_value());
        const auto read = SenderFile::read(path(direction));
        // Reading undoes each escape, so the texts equal kSender exactly in both direction files.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, kSender);
    }
}

TEST_F(SenderFileTest, ReadsTheFirstSixLinesAndFillsMissingOnesWithEmptyTexts)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        SenderLines expected;
    };
    const Case cases[] = {
        {"empty file", QByteArray(), {}},
        {"three lines", "%#$#$%1000001\r\n%#$#$%a#$%&b\r\n%#$#$%c\r\n",
         {QStringLiteral("1000001"), QStringLiteral("a,b"), QStringLiteral("c")}},
        {"no line end at the end", "%#$#$%x", {QStringLiteral("x")}},
        {"lines without the mark", "one\r\ntwo", {QStringLiteral("one"), QStringLiteral("two")}},
        {"mark in the middle is removed too", "a%#$#$%b", {QStringLiteral("ab")}},
        {"lines past the sixth are not read", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n",
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6")}},
        {"lone line feed stays", "a\nb\r\n", {QStringLiteral("a\nb")}},
        {"invalid CP932 bytes", "\x81\r\n\xFF", {QStringLiteral("\uFFFD"), QStringLiteral("\uFFFD")}},
    };
    for (const Case& c : cases) {
        writeBytes(c.bytes);
        const auto read = SenderFile::read(path());
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_EQ(*read, c.expected) << c.name;
    }
}

TEST_F(SenderFileTest, DamagedFilesGiveAtMostSixTexts)
{
    // Ten megabytes of CR read as that many empty lines; only six are taken, so the result is six
    // empty texts.
    writeBytes(QByteArray(10 * 1024 * 1024, '\r'));
    auto read = SenderFile::read(path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, SenderLines{});

    // A line longer than any value the program writes: the file is damaged and gives nothing.
    writeBytes(QByteArray(10 * 1024 * 1024, 'x'));
    EXPECT_FALSE(SenderFile::read(path()).has_value());
}

TEST_F(SenderFileTest, MissingFileOrFolderInItsPlaceLeavesTheInputsAlone)
{
    EXPECT_FALSE(SenderFile::read(path()).has_value());
    // A folder at the file's path gives no value, the same as a missing file.
    ASSERT_TRUE(QDir().mkdir(path()));
    EXPECT_FALSE(SenderFile::read(path()).has_value());
}

TEST_F(SenderFileTest, WriteThatCannotBeMadeNamesTheFile)
{
    ASSERT_TRUE(QDir().mkdir(path(0)));
    const QString fileAsFolder = m_dir.filePath(QStringLiteral("plain"));
    {
        QFile plain(fileAsFolder);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    // Two ways to fail: a folder where the file goes, and a path running through a plain file.
    for (const QString& target : {path(0), fileAsFolder + QStringLiteral("/quenS1.ini")}) {
        const auto error = SenderFile::write(target, kSender);
        ASSERT_TRUE(error.has_value()) << target.toStdString();
        EXPECT_EQ(error->what, Error::What::SaveSender);
        EXPECT_TRUE(error->message().startsWith(QStringLiteral("差出人ファイル「%1」を保存できませんでした。").arg(target)))
            << error->message().toStdString();
    }
    // The failed write leaves the folder where it was.
    EXPECT_TRUE(QFileInfo(path(0)).isDir());
}

TEST_F(SenderFileTest, WriteThatBreaksOffKeepsThePreviousFile)
{
    ASSERT_FALSE(SenderFile::write(path(), kSender).has_value());
    const QByteArray before = bytes();

    SenderLines longer = kSender;
    longer[1] = QString(100000, QChar(u'住'));
    std::optional<Error> error;
    {
        // The 4096-byte limit covers only this write. 100000 kanji, two bytes each in CP932, go
        // far past it, so the write must break off, as the assertion below requires.
        test::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        error = SenderFile::write(path(), longer);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(bytes(), before);
    // No second file is left beside the old one after the write breaks off.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("quenS1.ini")});
    EXPECT_EQ(SenderFile::read(path()), kSender);
}

}  // namespace
}  // namespace quenby
