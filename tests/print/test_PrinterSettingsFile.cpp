/*
 * Checks PrinterSettingsFile, which keeps a printer name and a paper setting in a file named after
 * the program. The file is written as five CP932 lines, each ended by CR LF, and read back from
 * its first two lines. The tests cover how the path is formed and the exact bytes written. They
 * also cover which line ends and commas cut a value, and failure on a missing file or a folder in
 * the file's place. Commas, line breaks and characters CP932 cannot hold must survive a write and
 * a read.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "print/PrinterSettingsFile.h"
#include "support/FileBytes.h"

namespace quenby {
namespace {

using test::FileBytes;
using test::WriteFileBytes;

class PrinterSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Every test uses the program name "quenby", so the file is "zrprtquenby" inside the temporary
    // folder.
    QString path() const { return PrinterSettingsFile::path(dir.path(), QStringLiteral("quenby")); }

    QTemporaryDir dir;
};

TEST_F(PrinterSettingsFileTest, NamedAfterTheProgramWithoutItsExtension)
{
    // The file name is "zrprt" plus the program name with its extension dropped: "quen.exe" gives
    // "zrprtquen".
    EXPECT_EQ(PrinterSettingsFile::path(QStringLiteral("/data/Quenby"), QStringLiteral("quenby")),
              QStringLiteral("/data/Quenby/zrprtquenby"));
    EXPECT_EQ(PrinterSettingsFile::path(QStringLiteral("/data/Quenby"), QStringLiteral("quen.exe")),
              QStringLiteral("/data/Quenby/zrprtquen"));
}

TEST_F(PrinterSettingsFileTest, FiveLinesOfCp932EndedByCrLf)
{
    // write returns an empty optional on success. Only two values are given, yet five lines are
    // written; the last three are empty.
    ASSERT_EQ(PrinterSettingsFile::write(path(), {QStringLiteral("PDF"), QStringLiteral("043 はがき")}), std::nullopt);
    // "はがき" in CP932.
    EXPECT_EQ(FileBytes(path()), QByteArray("PDF\r\n043 \x82\xCD\x82\xAA\x82\xAB\r\n\r\n\r\n\r\n"));
}

TEST_F(PrinterSettingsFileTest, ReadsTheFirstTwoValuesEachUpToItsComma)
{
    // Each case gives raw file bytes and the two values read from them. A value ends at its first
    // comma. A lone CR ends a line but a lone LF does not. A missing second line reads as an empty
    // setting, and an empty file still reads successfully as two empty values.
    const struct {
        QByteArray bytes;
        const char* printer;
        const char* setting;
    } cases[] = {
        {"PDF\r\n000 Auto-2\r\n\r\n\r\n\r\n", "PDF", "000 Auto-2"},
        {"PDF,old\r\n009 A4,x\r\n", "PDF", "009 A4"},
        {"Office printer\r\n", "Office printer", ""},
        {"", "", ""},
        {"PDF\n000 Auto-3", "PDF\n000 Auto-3", ""},  // a lone LF does not end a line
        {"PDF\r000 Auto-3\r", "PDF", "000 Auto-3"},
    };
    for (const auto& c : cases) {
        WriteFileBytes(path(), c.bytes);
        const auto settings = PrinterSettingsFile::read(path());
        ASSERT_TRUE(settings.has_value()) << c.bytes.constData();
        EXPECT_EQ(settings->printer, QString::fromUtf8(c.printer)) << c.bytes.constData();
        EXPECT_EQ(settings->paperSetting, QString::fromUtf8(c.setting)) << c.bytes.constData();
    }
}

TEST_F(PrinterSettingsFileTest, MissingOrUnreadableGivesNothing)
{
    EXPECT_FALSE(PrinterSettingsFile::read(path()).has_value());
    // A folder with the file's name makes read give nothing and write report an error, even with
    // nothing to write.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zrprtquenby")));  // a folder in the file's place
    EXPECT_FALSE(PrinterSettingsFile::read(path()).has_value());
    EXPECT_TRUE(PrinterSettingsFile::write(path(), {}).has_value());
}

TEST_F(PrinterSettingsFileTest, NamesWithCommasOrCharactersOutsideCp932ComeBackWhole)
{
    // Both values hold a comma, and characters such as the emoji have no CP932 form, so write must
    // encode them in a way read reverses.
    const PrinterSettings saved{QStringLiteral("Büro, 2. Stock"), QStringLiteral("300 Envelope, 4.125 x 9.5\" 😀")};
    ASSERT_EQ(PrinterSettingsFile::write(path(), saved), std::nullopt);
    // The printer's comma does not appear in the file's first line, so a reader cutting at the
    // comma still gets the whole name back.
    EXPECT_FALSE(FileBytes(path()).split('\n').first().contains(','));
    const auto read = PrinterSettingsFile::read(path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->printer, saved.printer);
    EXPECT_EQ(read->paperSetting, saved.paperSetting);
}

TEST_F(PrinterSettingsFileTest, ALineBreakInANameDoesNotMoveTheNextValue)
{
    // The CR LF inside the name must not end the first line; it comes back as a lone LF, and the
    // paper setting stays the second value.
    ASSERT_EQ(PrinterSettingsFile::write(path(), {QStringLiteral("A\r\nB"), QStringLiteral("000 Auto-1")}), std::nullopt);
    const auto read = PrinterSettingsFile::read(path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->printer, QStringLiteral("A\nB"));
    EXPECT_EQ(read->paperSetting, QStringLiteral("000 Auto-1"));
}

// A line feed between the halves of the comma escape, as a damaged file can hold it, must not
// turn into a comma once the name is saved again.
TEST_F(PrinterSettingsFileTest, ANameReadFromADamagedFileIsSavedUnchanged)
{
    // Because a lone LF does not end a line, all of these bytes become the printer name, and
    // writing and reading again must give the same bytes.
    WriteFileBytes(path(), "#$\n%&");
    const auto read = PrinterSettingsFile::read(path());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(PrinterSettingsFile::write(path(), *read), std::nullopt);
    const auto again = PrinterSettingsFile::read(path());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->printer, QStringLiteral("#$\n%&"));
}

}  // namespace
}  // namespace quenby
