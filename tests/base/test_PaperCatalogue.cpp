#include <gtest/gtest.h>

#include "base/PaperCatalogue.h"

using namespace quenby;

TEST(PaperCatalogue, ReadsEveryRowsColumns)
{
    const struct {
        int index;
        double width, height, flap, scale;
        bool landscape;
    } cases[] = {
        {0, 100, 148, 0, 0.7, false},  {1, 100, 148, 0, 0.7, false}, {2, 90, 205, 20, 0.5, false},
        {3, 205, 90, 20, 0.4, true},   {4, 120, 235, 25, 0.5, false}, {5, 235, 120, 25, 0.4, true},
        {6, 119, 197, 25, 0.5, false}, {7, 142, 205, 25, 0.5, false}, {8, 162, 229, 30, 0.4, false},
        {9, 190, 240, 30, 0.4, false}, {10, 197, 267, 30, 0.4, false}, {11, 216, 277, 30, 0.4, false},
        {12, 240, 332, 0, 0.3, false}, {13, 162, 114, 0, 0.6, true},  {14, 148, 98, 0, 0.6, true},
    };
    for (const auto& c : cases) {
        const PaperEntry e = PaperCatalogue::entry(c.index);
        EXPECT_EQ(e.row.size(), 31) << c.index;
        EXPECT_EQ(e.name.size(), 7) << c.index;
        EXPECT_TRUE(e.row.startsWith(e.name)) << c.index;
        EXPECT_DOUBLE_EQ(e.widthMm, c.width) << c.index;
        EXPECT_DOUBLE_EQ(e.heightMm, c.height) << c.index;
        EXPECT_DOUBLE_EQ(e.flapMm, c.flap) << c.index;
        EXPECT_DOUBLE_EQ(e.previewScale, c.scale) << c.index;
        EXPECT_EQ(e.landscape(), c.landscape) << c.index;
    }
    EXPECT_EQ(PaperCatalogue::entry(3).name, QStringLiteral("長形４号封筒横"));
    EXPECT_EQ(PaperCatalogue::entry(0).name, QStringLiteral("官製はがき　　"));
}
