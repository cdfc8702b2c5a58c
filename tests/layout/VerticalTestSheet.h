#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <string>

#include "layout/AddressSheet.h"
#include "layout/RecordingSurface.h"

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
    sheet.direction = WritingDirection::Vertical;
    sheet.face = QStringLiteral("IPAMincho");
    sheet.addressee = {S(u"123-4567"), S(u"東京都港区芝公園"), S(u"4-2-8"), S(u"東京タワー"), S(u"山田太郎"), QString()};
    sheet.honorifics = {S(u"様"), S(u"様")};
    sheet.sender = {S(u"〒105-0011"), S(u"東京都港区芝公園1-2-3"), S(u"芝ビル5F"), S(u"鈴木一郎"), S(u"鈴木花子"),
                   S(u"2024年元旦")};
    return sheet;
}

// A recorded text in its face and size at its place, each within 0.01 (pt, mm); what names it
// in a failure.
inline void ExpectPlaced(const RecordingSurface::Record& r, const QString& face, double sizePt, double xMm, double yMm,
                         const std::string& what)
{
    constexpr double kTolerance = 0.01;
    EXPECT_EQ(r.face, face) << what;
    EXPECT_NEAR(r.sizePt, sizePt, kTolerance) << what;
    EXPECT_NEAR(r.xMm, xMm, kTolerance) << what;
    EXPECT_NEAR(r.yMm, yMm, kTolerance) << what;
}

}  // namespace quenby::test
