/*
 * Tests the preparation of vertical text: how ApplyNumeralMap turns full-width digits and dashes
 * into kanji numerals and long-vowel marks, how PrepareAddresseeTexts and PrepareSenderTexts fill
 * a six-slot MeasuredText array with each line's caption and vertical face, and how SenderShiftMm
 * picks a sender shift from the font scale and the paper. Each test runs a table of cases and
 * compares the caption, face or shift the function under test gives.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "layout/VerticalText.h"

using namespace quenby;

namespace {

// Turns a UTF-16 literal into a QString, so the case tables can hold their Japanese text as
// char16_t literals.
QString U(const char16_t* text)
{
    return QString::fromUtf16(text);
}

}  // namespace

// Automatic turns digits into kanji one by one, and Cancelled keeps them full width; in both modes
// the dash forms become ー. The "?" becomes a full-width minus only under NumeralMap14, and
// NumeralMap13 leaves it as typed.
TEST(ApplyNumeralMap, MapsDigitsAndDashesFromTheStartPair)
{
    const struct {
        const char16_t* in;
        NumeralMap map;
        KanjiNumerals kanji;
        const char16_t* out;
    } cases[] = {
        {u"１－２－３", NumeralMap14, KanjiNumerals::Automatic, u"一ー二ー三"},
        {u"１－２－３", NumeralMap14, KanjiNumerals::Cancelled, u"１ー２ー３"},
        // Digit by digit: no place-value numerals.
        {u"３丁目１０番", NumeralMap14, KanjiNumerals::Automatic, u"三丁目一〇番"},
        {u"０１２３４５６７８９", NumeralMap13, KanjiNumerals::Automatic, u"〇一二三四五六七八九"},
        {u"―‐－", NumeralMap13, KanjiNumerals::Cancelled, u"ーーー"},
        // The "?" pair runs after the minus pair, so the minus it leaves is not turned again.
        {u"１?－", NumeralMap14, KanjiNumerals::Automatic, u"一－ー"},
        {u"?", NumeralMap14, KanjiNumerals::Cancelled, u"－"},
        {u"?", NumeralMap13, KanjiNumerals::Automatic, u"?"},
        {u"", NumeralMap14, KanjiNumerals::Automatic, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyNumeralMap(U(c.in), c.map, c.kanji), U(c.out)) << QString::fromUtf16(c.in).toStdString();
}

// One input of the addressee and the caption its slot gets.
struct AddresseeCase {
    const char* what;
    int slot;
    const char16_t* typed;
    const char16_t* honorific;  // of the name in the slot (4 or 5); ignored otherwise
    bool kanjiCancelled;
    const char16_t* caption;
};

class PrepareAddresseeTextsTest : public ::testing::TestWithParam<AddresseeCase> {};

TEST_P(PrepareAddresseeTextsTest, GivesTheColumnText)
{
    const AddresseeCase& c = GetParam();
    AddressSheet sheet;
    sheet.face = QStringLiteral("IPAMincho");
    sheet.kanjiNumeralsCancelled = c.kanjiCancelled;
    sheet.addressee[c.slot] = U(c.typed);
    // The two honorifics belong to the name slots 4 and 5, so slot minus 4 selects entry 0 or 1.
    if (c.slot >= 4)
        sheet.honorifics[c.slot - 4] = U(c.honorific);
    std::array<MeasuredText, 6> lines;
    PrepareAddresseeTexts(sheet, lines);
    EXPECT_EQ(lines[c.slot].Caption(), U(c.caption));
    // Every one of the six slots, the untyped ones too, gets the sheet's face with "@" in front:
    // "IPAMincho" becomes "@IPAMincho".
    for (const MeasuredText& slot : lines)
        EXPECT_EQ(slot.FontName(), QStringLiteral("@IPAMincho"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareAddresseeTextsTest,
    ::testing::Values(
        AddresseeCase{"postal code keeps its digits", 0, u"123-4567", u"", false, u"１２３－４５６７"},
        AddresseeCase{"address numbers", 1, u"1-2-3", u"", false, u"一ー二ー三"},
        AddresseeCase{"address numbers kept", 2, u"1-2-3", u"", true, u"１ー２ー３"},
        AddresseeCase{"half-width kana and spaces", 2, u"ﾊﾟｰｸ 101", u"", false, u"パーク　一〇一"},
        AddresseeCase{"line 3 split", 3, u"港区\\n芝公園", u"", false, u"港区\r\n芝公園"},
        AddresseeCase{"line 3 twice split", 3, u"1\\n2\\n3", u"", false, u"一\r\n二\r\n三"},
        AddresseeCase{"full-width marker", 3, u"港区＼ｎ芝公園", u"", false, u"港区\r\n芝公園"},
        AddresseeCase{"yen-sign marker", 3, u"港区¥n芝公園", u"", false, u"港区\r\n芝公園"},
        AddresseeCase{"full-width yen-sign marker", 5, u"太郎￥ｎ花子", u"様", false, u"太郎　様\r\n花子　様"},
        AddresseeCase{"line 1 keeps the marker", 1, u"港区\\n芝公園", u"", false, u"港区＼ｎ芝公園"},
        AddresseeCase{"name with honorific", 4, u"山田 太郎", u"様", false, u"山田　太郎　様"},
        AddresseeCase{"name without honorific", 4, u"ABC", u"", false, u"ＡＢＣ"},
        AddresseeCase{"honorific made full width", 4, u"ACME", u"ｵﾝﾁｭｳ", false, u"ＡＣＭＥ　オンチュウ"},
        AddresseeCase{"no honorific without a name", 4, u"", u"様", false, u""},
        AddresseeCase{"name 1 keeps the marker", 4, u"太郎\\n花子", u"様", false, u"太郎＼ｎ花子　様"},
        AddresseeCase{"name digits stay digits", 4, u"第1営業部", u"御中", false, u"第１営業部　御中"},
        AddresseeCase{"name 2 split", 5, u"太郎\\n花子", u"様", false, u"太郎　様\r\n花子　様"},
        AddresseeCase{"name 2 split without honorific", 5, u"太郎\\n花子", u"", false, u"太郎　\r\n花子"},
        // The honorific inserted at a marker is the text as typed; the last one is converted.
        AddresseeCase{"name 2 split, half-width honorific", 5, u"太郎\\n花子", u"ｻﾏ", false,
                      u"太郎　ｻﾏ\r\n花子　サマ"}),
    [](const ::testing::TestParamInfo<AddresseeCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Slots 3 and 4 keep their digits and dashes full width in both modes. The other slots turn their
// digits into kanji unless numerals are cancelled, and turn the dash into ー either way. In slot 5
// the "?" only becomes full width.
TEST(PrepareSenderTexts, MapsAllButTheNameLines)
{
    for (const bool cancelled : {false, true}) {
        AddressSheet sheet;
        sheet.face = QStringLiteral("IPAGothic");
        sheet.kanjiNumeralsCancelled = cancelled;
        sheet.sender = {QStringLiteral("〒123-4567"), QStringLiteral("1-2-3"), QStringLiteral("2F"),
                       QStringLiteral("田中1郎"), QStringLiteral("A-1"), QStringLiteral("?5")};
        std::array<MeasuredText, 6> lines;
        PrepareSenderTexts(sheet, lines);
        const std::array<const char16_t*, 6> expected = cancelled
            ? std::array{u"〒１２３ー４５６７", u"１ー２ー３", u"２Ｆ", u"田中１郎", u"Ａ－１", u"？５"}
            : std::array{u"〒一二三ー四五六七", u"一ー二ー三", u"二Ｆ", u"田中１郎", u"Ａ－１", u"？五"};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(lines[i].Caption(), U(expected[i])) << "slot " << i << " cancelled " << cancelled;
            EXPECT_EQ(lines[i].FontName(), QStringLiteral("@IPAGothic"));
        }
    }
}

// A shift of 4 mm at scale 1.4 on papers 0 and 1 and at 1.25 on papers 3 and 12; 1 mm at 1.25 on
// papers 2 and 4; none at 1.2 or 1.0. The scales are the exact float literals the sheet stores.
TEST(SenderShiftMm, MovesTheSenderOnlyInTheLargeClass)
{
    const struct {
        float fontScale;
        int paper;
        int shift;
    } cases[] = {
        {1.4f, 0, 4}, {1.4f, 1, 4},   // postcards in 大
        {1.25f, 2, 1}, {1.25f, 4, 1}, // the narrow long envelopes
        {1.25f, 3, 4}, {1.25f, 12, 4},
        {1.2f, 0, 0}, {1.2f, 2, 0},   // 中
        {1.0f, 0, 0}, {1.0f, 5, 0},   // 小
    };
    for (const auto& c : cases) {
        AddressSheet sheet;
        sheet.FontScale = c.fontScale;
        sheet.paper = PaperCatalogue::entry(c.paper);
        EXPECT_EQ(SenderShiftMm(sheet), c.shift) << c.fontScale << " paper " << c.paper;
    }
}
