/*
 * Table-driven checks of the half-width to full-width conversion and of postal-code normalization.
 */
#include <gtest/gtest.h>

#include "base/FullWidth.h"

using namespace quenby;

// A half-width kana followed by ﾞ or ﾟ becomes one voiced character. ｱ has no voiced form, so ｱﾞ
// stays two characters.
TEST(ToFullWidth, MapsHalfWidthFormsAndJoinsVoicedMarks)
{
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"", u""},
        {u"abc XYZ", u"ａｂｃ　ＸＹＺ"},
        {u"1-2-3", u"１－２－３"},
        {u"!~?", u"！～？"},
        {u"ｶﾞｷﾞﾊﾟﾋﾟｳﾞ", u"ガギパピヴ"},
        {u"ﾃﾞﾄﾞﾂﾞ", u"デドヅ"},
        {u"ｱﾞ", u"ア゛"},           // a mark that cannot join stays a mark of its own
        {u"ﾎﾟﾝﾁｮ", u"ポンチョ"},
        {u"ｰ｡｢｣､･", u"ー。「」、・"},
        {u"東京都　港区", u"東京都　港区"},  // already full width: unchanged
        {u"𠮷", u"𠮷"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToFullWidth(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
}

// Digits are widened and hyphen-minus, ー and ― are dropped. Length is not checked, so four digits
// pass as they are.
TEST(NormalizePostalCode, KeepsTheDigitsForTheBoxes)
{
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"123-4567", u"１２３４５６７"},
        {u"123ー4567", u"１２３４５６７"},
        {u"123―4567", u"１２３４５６７"},
        {u"123‐4567", u"１２３‐４５６７"},  // U+2010 is not one of the removed dashes
        {u"1234", u"１２３４"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizePostalCode(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
}
