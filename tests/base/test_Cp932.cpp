#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Cp932.h"
#include "base/TextFile.h"

using namespace quenby;

namespace {

std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

// What this program's own files hold for a text, and that reading gives the text back.
TEST(Cp932Escape, EveryTextComesBackAsTyped)
{
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        // Characters CP932 holds only as another one: 〜 would come back as ～, − as －,
        // ¥ as \, ‖ as ∥, — as ―, ¢ £ ¬ as their full-width forms, ‾ as ~.
        {"〜", "&#x301C;"},
        {"−", "&#x2212;"},
        {"¥", "&#xA5;"},
        {"‖", "&#x2016;"},
        {"—", "&#x2014;"},
        {"¢£¬", "&#xA2;&#xA3;&#xAC;"},
        {"‾", "&#x203E;"},
        // Their look-alikes that CP932 does hold stay bytes of the code page.
        {"～－∥―￠￡￢", "\x81\x60\x81\x7C\x81\x61\x81\x5C\x81\x91\x81\x92\x81\xCA"},
        {"\\~", "\\~"},
        // Characters CP932 lacks.
        {"𠮷野家😀", "&#x20BB7;\x96\xEC\x89\xC6&#x1F600;"},
        // A "&" is escaped only where it would start an escape.
        {"&#x1F600;", "&#x26;#x1F600;"},
        {"&#x26;", "&#x26;#x26;"},
        {"&#x301C;", "&#x26;#x301C;"},
        {"&#xA5;&#xA5;", "&#x26;#xA5;&#x26;#xA5;"},
        {"&#x41;", "&#x41;"},
        {"&#x1f600;", "&#x1f600;"},
        {"&#x110000;", "&#x110000;"},
        {"&#xD83D;", "&#xD83D;"},
        {"&#x000001F600;", "&#x000001F600;"},
        {"&#x00A5;", "&#x26;#x00A5;"},
        {"&#x1F600", "&#x1F600"},
        {"&", "&"},
        {"&&#", "&&#"},
        {"AT&T ¥100", "AT&T &#xA5;100"},
        {"&〜", "&&#x301C;"},
        {"&#x〜;", "&#x&#x301C;;"},
        {"&#x1〜;", "&#x1&#x301C;;"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QByteArray bytes = EncodeCp932(text, Unmappable::Escape);
        EXPECT_EQ(Hex(bytes), Hex(c.bytes)) << c.text;
        EXPECT_EQ(DecodeCp932(bytes, EscapedText::Unescape), text) << c.text;
    }
}

TEST(Cp932Escape, FilesOfEarlierVersionsReadAsBefore)
{
    // Those files hold "&#xHEX;" only for characters CP932 lacks, and "&" as typed elsewhere.
    const struct {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"&#x20BB7;\x96\xEC\x89\xC6", "𠮷野家"},
        {"&#x1F600;&#x1F600", "😀&#x1F600"},
        {"&#x41;", "&#x41;"},
        {"AT&T & &#", "AT&T & &#"},
        {"\x81\x60", "～"},  // a 〜 saved before: it came back as ～ then, and still does
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCp932(c.bytes, EscapedText::Unescape), QString::fromUtf8(c.text)) << c.text;
}

TEST(Cp932Escape, FilesForOtherProgramsKeepThePlainConversion)
{
    const struct {
        const char* text;
        QByteArray bytes;
        const char* readBack;
    } cases[] = {
        {"〜", "\x81\x60", "～"},
        {"𠮷野", "?\x96\xEC", "?野"},
        {"&#x1F600;", "&#x1F600;", "&#x1F600;"},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = EncodeCp932(QString::fromUtf8(c.text), Unmappable::Question);
        EXPECT_EQ(Hex(bytes), Hex(c.bytes)) << c.text;
        EXPECT_EQ(DecodeCp932(bytes), QString::fromUtf8(c.readBack)) << c.text;
    }
}

TEST(Cp932Escape, EveryCharacterSurvivesAFileOfItsOwn)
{
    // Each character of the Basic Multilingual Plane but the surrogates and CR, and one of
    // each other plane, alone and right after a "&" and a "&#x", through a real file.
    QString all;
    for (char32_t ch = 1; ch < 0x10000; ++ch) {
        if ((ch >= 0xD800 && ch <= 0xDFFF) || ch == U'\r')
            continue;
        all += QString::fromUcs4(&ch, 1);
    }
    for (char32_t plane = 1; plane <= 0x10; ++plane) {
        const char32_t ch = plane << 16 | 0x1234;
        all += QString::fromUcs4(&ch, 1);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.ini"));
    const QStringList lines{all, QStringLiteral("&") + all, QStringLiteral("&#x") + all};
    ASSERT_EQ(WriteTextFile(path, lines, Unmappable::Escape), std::nullopt);
    const TextFileRead read = ReadTextFile(path, EscapedText::Unescape);
    ASSERT_EQ(read.lines.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<uint> expected = lines[i].toUcs4();
        const QList<uint> got = read.lines[i].toUcs4();
        ASSERT_EQ(got.size(), expected.size()) << i;
        for (qsizetype k = 0; k < expected.size(); ++k)
            ASSERT_EQ(got[k], expected[k]) << "line " << i << " at " << k;
    }
}

}  // namespace
