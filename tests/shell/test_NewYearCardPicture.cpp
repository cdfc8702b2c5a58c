#include <gtest/gtest.h>

#include "shell/NewYearCardPicture.h"

namespace quenby {
namespace {

bool IsRed(const QColor& c)
{
    return c.alpha() > 128 && c.red() > 150 && c.green() < 100;
}

TEST(NewYearCardPicture, EachCodeBoxIsCentredOnTheCellOfItsDigitInThePreview)
{
    // 10 pixels per card millimetre. The digits of the preview stand 12.5 mm below the top at
    // x = 46, 53, 60, 67.66, 74.32, 80.98, 87.64 in cells one 15 pt em (5.29 mm) wide.
    const QImage card = NewYearCardPicture::draw(QSize(1000, 1480));
    ASSERT_EQ(card.size(), QSize(1000, 1480));
    const double em = 15 * 25.4 / 72;
    const int row = int((12.5 + em / 2) * 10);
    QList<double> edges;  // the middle of each run of red along the row through the cells' middles
    for (int x = 400; x < 950; ++x) {
        if (!IsRed(card.pixelColor(x, row)) || IsRed(card.pixelColor(x - 1, row)))
            continue;
        int end = x;
        while (IsRed(card.pixelColor(end + 1, row)))
            ++end;
        edges << (x + end) / 2.0;
    }
    ASSERT_EQ(edges.size(), 14);
    const double digitLeft[7] = {46, 53, 60, 67.66, 74.32, 80.98, 87.64};
    for (int k = 0; k < 7; ++k) {
        const double centreMm = (edges[2 * k] + edges[2 * k + 1]) / 20.0;
        EXPECT_NEAR(centreMm, digitLeft[k] + em / 2, 0.15) << "box " << k + 1;
        EXPECT_NEAR((edges[2 * k + 1] - edges[2 * k]) / 10.0, 5.7, 0.15) << "box " << k + 1;
    }
    // Above and below the cell the box still encloses it: 8 mm high around its middle.
    EXPECT_TRUE(IsRed(card.pixelColor(int(edges[0]), row - 38)));
    EXPECT_TRUE(IsRed(card.pixelColor(int(edges[0]), row + 38)));
}

TEST(NewYearCardPicture, RedBoxesOnATransparentFace)
{
    const QImage card = NewYearCardPicture::draw(QSize(1000, 1480));
    // Inside a box and in the address area the preview beneath shows through.
    EXPECT_EQ(card.pixelColor(486, 150).alpha(), 0);
    EXPECT_EQ(card.pixelColor(500, 700).alpha(), 0);
    // The "年賀" mark under the printed stamp has red ink.
    bool mark = false;
    for (int y = 310; y < 390 && !mark; ++y)
        for (int x = 60; x < 240 && !mark; ++x)
            mark = card.pixelColor(x, y).alpha() > 200 && card.pixelColor(x, y).red() > 150;
    EXPECT_TRUE(mark);
}

}  // namespace
}  // namespace quenby
