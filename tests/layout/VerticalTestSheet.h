#pragma once

#include <QString>

#include "layout/AddressSheet.h"

namespace quenby::test {

inline QString S(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The address the vertical layout tests lay out: every input filled, in IPAMincho, whose
// characters are one em square (1 pt = 25.4 / 72 mm).
inline AddressSheet VerticalTestSheet()
{
    AddressSheet sheet;
    sheet.Combo1 = 0;
    sheet.ComboFont = QStringLiteral("IPAMincho");
    sheet.Text1 = {S(u"123-4567"), S(u"東京都港区芝公園"), S(u"4-2-8"), S(u"東京タワー"), S(u"山田太郎"), QString()};
    sheet.ComboKeisyou = {S(u"様"), S(u"様")};
    sheet.Text2 = {S(u"〒105-0011"), S(u"東京都港区芝公園1-2-3"), S(u"芝ビル5F"), S(u"鈴木一郎"), S(u"鈴木花子"),
                   S(u"2024年元旦")};
    return sheet;
}

}  // namespace quenby::test
