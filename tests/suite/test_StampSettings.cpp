/*
 * Tests how StampSettings reads and writes the stamp tool's settings as a list of lines. Most
 * cases start from the lines StampToolFiles writes and replace one line, so any change in the
 * result comes from that line alone. A value the parser accepts must set exactly its field and
 * survive a write and read. A value it rejects must leave every field at its default and clear
 * `complete`. The last test goes through `read()` on a real file, which reports whether the file
 * exists and decodes its bytes as CP932.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Cp932.h"
#include "suite/StampSettings.h"
#include "suite/StampToolFiles.h"
#include "support/FileBytes.h"

namespace quenby {
namespace {

using Frame = StampSettings::Frame;

// The lines this program writes, with one line replaced (1-based); past the end, cut short.
QStringList WrittenWith(int number, const QString& text)
{
    QStringList lines = StampToolFiles::settingsLines();
    lines[number - 1] = text;
    return lines;
}

TEST(StampSettingsTest, TheLinesThisProgramWritesAreTheDefaults)
{
    const auto read = StampSettings::fromLines(StampToolFiles::settingsLines());
    EXPECT_TRUE(read.complete);
    // Comparing with a default-built StampSettings checks every field at once; the checks after it
    // pin what those defaults actually are.
    EXPECT_EQ(read.settings, StampSettings{});
    EXPECT_EQ(read.settings.face, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(read.settings.text, QStringList{QStringLiteral("請求書在中")});
    EXPECT_FALSE(read.settings.vertical);
    EXPECT_EQ(read.settings.frame, Frame::Square);
    EXPECT_EQ(read.settings.textColour, 0x0000FFu);  // red as a Windows colour
    EXPECT_EQ(read.settings.frameColour, 0x0000FFu);
    EXPECT_EQ(read.settings.backgroundColour, 0xFFFFFFu);
    EXPECT_EQ(read.settings.lengthMm, 20);
    // And the defaults write the very same lines.
    EXPECT_EQ(StampSettings{}.lines(), StampToolFiles::settingsLines());
}

TEST(StampSettingsTest, EachLineGivesItsValue)
{
    const struct {
        int line;
        const char* text;
        void (*expect)(const StampSettings&);
    } cases[] = {
        {6, "IPAMincho", [](const StampSettings& s) { EXPECT_EQ(s.face, QStringLiteral("IPAMincho")); }},
        {7, " 32.5 ", [](const StampSettings& s) { EXPECT_EQ(s.lengthMm, 32.5); }},
        {8, " 1 ", [](const StampSettings& s) { EXPECT_TRUE(s.vertical); }},
        {15, "0", [](const StampSettings& s) { EXPECT_EQ(s.frame, Frame::None); }},
        {15, " 2 ", [](const StampSettings& s) { EXPECT_EQ(s.frame, Frame::Rounded); }},
        {15, " 3", [](const StampSettings& s) { EXPECT_EQ(s.frame, Frame::Double); }},
        {16, " 16711680 ", [](const StampSettings& s) { EXPECT_EQ(s.textColour, 0xFF0000u); }},
        {17, " 0 ", [](const StampSettings& s) { EXPECT_EQ(s.backgroundColour, 0u); }},
        {20, "65280", [](const StampSettings& s) { EXPECT_EQ(s.frameColour, 0x00FF00u); }},
        {21, "&%$# 請求書 &%$# 在中 &%$#",
         [](const StampSettings& s) { EXPECT_EQ(s.text, (QStringList{QStringLiteral("請求書"), QStringLiteral("在中")})); }},
        {21, "&%$#見本&%$#", [](const StampSettings& s) { EXPECT_EQ(s.text, QStringList{QStringLiteral("見本")}); }},
    };
    // Both checks run for every case, so a value that parses but is written back differently also
    // fails here.
    for (const auto& c : cases) {
        const auto read = StampSettings::fromLines(WrittenWith(c.line, QString::fromUtf8(c.text)));
        EXPECT_TRUE(read.complete) << c.line << " " << c.text;
        c.expect(read.settings);
        // Written back, the settings read the same.
        EXPECT_EQ(StampSettings::fromLines(read.settings.lines()).settings, read.settings) << c.text;
    }
}

TEST(StampSettingsTest, AValueTheToolCannotTakeKeepsItsDefaultAndMarksTheFile)
{
    const struct {
        int line;
        const char* text;
    } cases[] = {
        {6, "  "},          {7, "abc"},           {7, "0"},       {7, "1e9"},         {7, "2,5"},
        {8, " 2 "},         {8, "-1"},            {15, "4"},      {15, "1.5"},        {16, "16777216"},
        {16, "-255"},       {17, "ff"},           {20, ""},       {21, "請求書在中"}, {21, "&%$# a &%$# b &%$# c &%$#"},
        {21, "&%$#  &%$#"}, {21, "&%$# 在中"},    {22, "end"},
    };
    for (const auto& c : cases) {
        const auto read = StampSettings::fromLines(WrittenWith(c.line, QString::fromUtf8(c.text)));
        EXPECT_FALSE(read.complete) << c.line << " \"" << c.text << "\"";
        // The settings equal the defaults even though only one line was bad, so a rejected value
        // is never applied in part.
        EXPECT_EQ(read.settings, StampSettings{}) << c.line << " \"" << c.text << "\"";
    }
}

TEST(StampSettingsTest, AShortFileSetsWhatItHas)
{
    QStringList lines = WrittenWith(8, QStringLiteral(" 1 "));
    lines = lines.mid(0, 10);
    const auto read = StampSettings::fromLines(lines);
    EXPECT_FALSE(read.complete);
    EXPECT_TRUE(read.settings.vertical);
    EXPECT_EQ(read.settings.text, StampSettings{}.text);
}

TEST(StampSettingsTest, TheFileIsReadAsCp932AndAMissingFileGivesTheDefaults)
{
    // The folder is new, so the settings file does not exist yet when `read()` is first called.
    QTemporaryDir dir;
    const QString path = dir.filePath(StampToolFiles::kSettingsName);
    const auto missing = StampSettings::read(path);
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.complete);
    EXPECT_EQ(missing.settings, StampSettings{});

    StampSettings settings;
    settings.text = {QStringLiteral("親展")};
    settings.vertical = true;
    // The lines are joined with CRLF, with one after the last line too, and encoded to CP932
    // bytes. "親展" is not ASCII, so reading it back equal shows that `read()` decodes CP932.
    test::WriteFileBytes(path, EncodeCp932(settings.lines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                           Unmappable::Question));
    const auto read = StampSettings::read(path);
    EXPECT_TRUE(read.exists);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.settings, settings);
}

}  // namespace
}  // namespace quenby
