/*
 * Checks the paper catalogue entry by entry. Each row text is 31 characters long and starts with a
 * 7-character name, and the parsed width, height, flap, preview scale and orientation match the
 * table. The second test checks each paper's typed facts: its kind and number, whether it has code
 * boxes or is a new-year card, which paper vertical writing takes instead, and its layout size.
 */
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
    // Names are padded to seven characters, with ideographic spaces where the name is shorter.
    EXPECT_EQ(PaperCatalogue::entry(3).name, QStringLiteral("長形４号封筒横"));
    EXPECT_EQ(PaperCatalogue::entry(0).name, QStringLiteral("官製はがき　　"));
}

TEST(PaperCatalogue, TypedFactsOfEveryPaper)
{
    using K = PaperKind;
    // Upright papers give their own index. Landscape ones give their upright twin (3 gives 2, 5
    // gives 4), and the two western envelopes give 0. Layout size differs from paper size only for
    // index 12, laid out at 210 by 297 though its paper is 240 by 332.
    const struct {
        int index;
        PaperKind kind;
        int number;
        bool codeBoxes;
        bool newYearCard;
        int upright;  // the paper vertical writing takes instead
        double layoutWidth, layoutHeight;
    } cases[] = {
        {0, K::Postcard, 0, true, false, 0, 100, 148},          {1, K::Postcard, 0, true, true, 1, 100, 148},
        {2, K::LongEnvelope, 4, true, false, 2, 90, 205},        {3, K::LongEnvelope, 4, false, false, 2, 205, 90},
        {4, K::LongEnvelope, 3, true, false, 4, 120, 235},       {5, K::LongEnvelope, 3, false, false, 4, 235, 120},
        {6, K::SquareEnvelope, 8, false, false, 6, 119, 197},    {9, K::SquareEnvelope, 5, false, false, 9, 190, 240},
        {12, K::SquareEnvelope, 2, false, false, 12, 210, 297},  {13, K::WesternEnvelope, 2, false, false, 0, 162, 114},
        {14, K::WesternEnvelope, 3, false, false, 0, 148, 98},
    };
    for (const auto& c : cases) {
        const PaperEntry& e = PaperCatalogue::entry(c.index);
        EXPECT_EQ(e.index, c.index);
        EXPECT_EQ(e.kind, c.kind) << c.index;
        EXPECT_EQ(e.number, c.number) << c.index;
        EXPECT_EQ(e.hasCodeBoxes, c.codeBoxes) << c.index;
        EXPECT_EQ(e.isNewYearCard, c.newYearCard) << c.index;
        EXPECT_EQ(e.uprightReplacement, c.upright) << c.index;
        EXPECT_EQ(e.layoutWidthMm, c.layoutWidth) << c.index;
        EXPECT_EQ(e.layoutHeightMm, c.layoutHeight) << c.index;
    }
}
