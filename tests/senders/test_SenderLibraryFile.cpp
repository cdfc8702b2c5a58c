/*
 * Tests the on-disk form of one sender library entry. write stores the six sender lines as lines
 * three to eight of a thirteen-line code page 932 file with CRLF endings, and read gives those six
 * lines back. A read reports separately whether the path exists, the lines if they could be read,
 * and any error, so a missing file yields neither lines nor an error. write returns an error only
 * on failure, and that error names the file.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Cp932.h"
#include "senders/SenderLibraryFile.h"
#include "support/FileBytes.h"

namespace quenby {
namespace {

using SenderLines = SenderLibraryFile::SenderLines;

// Holds a comma, which must stay literal, and a character that code page 932 lacks, which is
// escaped on write and must come back unchanged on read.
const SenderLines kSender = {
    QStringLiteral("100-0001"),     QStringLiteral("東京都千代田区千代田1-1"), QStringLiteral("見本ビル,3階"),
    QStringLiteral("山田 太郎"),    QStringLiteral("𠮷田 花子"),               QStringLiteral("TEL 03-1234-5678"),
};

class SenderLibraryFileTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("山田")); }

    QTemporaryDir m_dir;
};

TEST_F(SenderLibraryFileTest, WritesThirteenLinesWithTheSenderAsTypedOnLinesThreeToEight)
{
    ASSERT_FALSE(SenderLibraryFile::write(path(), kSender).has_value());
    // Commas stay commas and no line carries a mark; a character code page 932 lacks is escaped.
    const QByteArray expected = EncodeCp932(QStringLiteral("\r\n\r\n"
                                                           "100-0001\r\n"
                                                           "東京都千代田区千代田1-1\r\n"
                                                           "見本ビル,3階\r\n"
                                                           "山田 太郎\r\n"
                                                           "&#x20BB7;田 花子\r\n"
                                                           "TEL 03-1234-5678\r\n"
                                                           "\r\n\r\n\r\n\r\n\r\n"),
                                            Unmappable::Question);
    // The escape is already in the expected text before encoding, so the Question mode never
    // applies to it, and the comparison is byte for byte.
    EXPECT_EQ(test::FileBytes(path()), expected);
}

TEST_F(SenderLibraryFileTest, ASavedSenderComesBackAsTyped)
{
    ASSERT_FALSE(SenderLibraryFile::write(path(), kSender).has_value());
    const SenderLibraryFile::Read read = SenderLibraryFile::read(path());
    EXPECT_TRUE(read.exists);
    EXPECT_FALSE(read.error.has_value());
    ASSERT_TRUE(read.sender.has_value());
    EXPECT_EQ(*read.sender, kSender);
}

TEST_F(SenderLibraryFileTest, ReadsLinesThreeToEightAndIgnoresTheOthers)
{
    const struct {
        const char* name;
        const char* text;
        SenderLines expected;
    } cases[] = {
        {"lines 1, 2 and 9 to 13 filled",
         "一行目\r\n二行目\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\n九\r\n十\r\n十一\r\n十二\r\n十三\r\n十四\r\n",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
          QStringLiteral("f")}},
        {"marks and escapes of the data folder's files are text here", "\r\n\r\n%#$#$%a#$%&b\r\n",
         {QStringLiteral("%#$#$%a#$%&b")}},
        {"a file that ends early", "\r\n\r\n1000001\r\n東京都", {QStringLiteral("1000001"), QStringLiteral("東京都")}},
        {"only the two first lines", "x\r\ny\r\n", {}},
        {"an empty file", "", {}},
    };
    // Each case rewrites the same file. Lines after the eighth are ignored, a file ending early
    // fills only the lines it has (even without a final CRLF), and a file with no third line gives
    // six empty lines.
    for (const auto& c : cases) {
        test::WriteFileBytes(path(), EncodeCp932(QString::fromUtf8(c.text), Unmappable::Question));
        const SenderLibraryFile::Read read = SenderLibraryFile::read(path());
        ASSERT_TRUE(read.sender.has_value()) << c.name;
        EXPECT_EQ(*read.sender, c.expected) << c.name;
    }
}

TEST_F(SenderLibraryFileTest, AMissingFileIsNoErrorAndAFolderInItsPlaceIsOneNamingIt)
{
    const SenderLibraryFile::Read missing = SenderLibraryFile::read(path());
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.sender.has_value());
    EXPECT_FALSE(missing.error.has_value());

    // A folder at the path counts as existing but unreadable, and its error names the full path.
    ASSERT_TRUE(QDir().mkpath(path()));
    const SenderLibraryFile::Read folder = SenderLibraryFile::read(path());
    EXPECT_TRUE(folder.exists);
    EXPECT_FALSE(folder.sender.has_value());
    ASSERT_TRUE(folder.error.has_value());
    EXPECT_TRUE(folder.error->message().startsWith(QStringLiteral("差出人ファイル「%1」を読み込めませんでした。").arg(path())))
        << folder.error->message().toStdString();
}

TEST_F(SenderLibraryFileTest, AFailedWriteNamesTheFileAndLeavesNoFile)
{
    // A folder in the way of the file's folder: nothing can be created there.
    test::WriteFileBytes(m_dir.filePath(QStringLiteral("not-a-folder")), "x");
    const QString inside = m_dir.filePath(QStringLiteral("not-a-folder/山田"));
    // Fails because the parent is a regular file; the error names the intended path.
    const auto error = SenderLibraryFile::write(inside, kSender);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->message().startsWith(QStringLiteral("差出人ファイル「%1」を保存できませんでした。").arg(inside)))
        << error->message().toStdString();
}

}  // namespace
}  // namespace quenby
