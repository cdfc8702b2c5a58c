#include <gtest/gtest.h>

#include "shell/NewYearCardPicture.h"

namespace quenby {
namespace {

TEST(NewYearCardPicture, RedCodeBoxesOnATransparentFace)
{
    // 10 pixels per card millimetre: the first code box's left edge lies at x = 443 from y = 120
    // to 200 (12 mm from the top, 8 mm high).
    const QImage card = NewYearCardPicture::draw(QSize(1000, 1480));
    ASSERT_EQ(card.size(), QSize(1000, 1480));
    const QColor edge = card.pixelColor(443, 160);
    EXPECT_GT(edge.red(), 150);
    EXPECT_LT(edge.green(), 100);
    EXPECT_GT(edge.alpha(), 128);
    // Inside a box and in the address area the preview beneath shows through.
    EXPECT_EQ(card.pixelColor(471, 160).alpha(), 0);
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
