/*
 * Tests PreviewComposer and PreviewPage, the raster side of the layout. Composer tests build an
 * AddressSheet, run PrepareSheet, and hand both to compose. Compose runs the layout routine for
 * the sheet's writing direction, tells it the paper size in millimetres, and returns an image of
 * the requested pixel size. Recording routines capture what the composer passed. PreviewPage tests
 * draw text directly and compare the ink found by InkBoundsMm against the engine's own text
 * extents.
 */
#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "base/PaperCatalogue.h"
#include "layout/PreviewComposer.h"
#include "layout/PreviewPage.h"
#include "platform/text/PangoTextEngine.h"
#include "support/InkBounds.h"

using namespace quenby;
using quenby::test::InkBoundsMm;

namespace {

// Points to millimetres: 20 pt is 20 × 25.4 / 72 ≈ 7.06 mm.
constexpr double kMmPerPt = 25.4 / 72.0;

// What a layout saw when the composer ran it.
struct LayoutSeen {
    // Counts calls, so a test can tell which of the two routines the composer chose.
    int runs = 0;
    double widthMm = 0;
    double heightMm = 0;
    PrintOffsets offsets;
    bool previewPass = false;
};

// The returned routine holds a reference to seen, so seen must outlive every compose that runs it.
LayoutRoutine recordingLayout(LayoutSeen& seen)
{
    return [&seen](const LayoutContext& context, DrawingSurface&) {
        ++seen.runs;
        seen.widthMm = context.PaperWidthMm;
        seen.heightMm = context.PaperHeightMm;
        seen.offsets = context.offsets;
        seen.previewPass = context.isPreviewPass();
    };
}

// One row holds the writing direction, the paper catalogue index and the sender offset as typed.
// It also holds the SenderOffsetMm and SenderShift the preview must end with.
struct OffsetCase {
    int direction;  // Combo1: 0 vertical, 1 horizontal
    int paper;
    const char* senderOffset;
    float senderOffsetMm;
    int senderShift;
};

// Read across the rows, the typed number adds to a base set by direction and paper. Paper 1 starts
// at -14, so a typed 2 gives -12, while SenderShift stays at that paper's -12 either way. Paper 0
// starts at 0 vertically and -5 horizontally.
const OffsetCase kOffsetCases[] = {
    {0, 0, "0", 0, 0},         // the official postcard in vertical writing: no change
    {1, 0, "0", -5, 0},        // in horizontal writing it moves the sender up 5 mm
    {0, 1, "0", -14, -12},     // the New Year card in both directions
    {1, 1, "0", -14, -12},
    {1, 1, " 2", -12, -12},
    {0, 5, "3.5", 3.5f, 0},
    {1, 5, "-2", -2, 0},
    {1, 7, "mm", 0, 0},        // a text without a number counts as 0
    {0, 12, "1,5", 1, 0},
    {1, 0, "", -5, 0},
};

class PreviewOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(PreviewOffsetTest, AreSetFromScratchByDirectionAndPaper)
{
    const OffsetCase& c = GetParam();
    LayoutSeen vertical, horizontal;
    PangoTextEngine engine;
    PreviewComposer composer(engine, PreviewLayouts{recordingLayout(vertical), recordingLayout(horizontal)});
    AddressSheet sheet;
    sheet.direction = c.direction == 0 ? WritingDirection::Vertical : WritingDirection::Horizontal;
    sheet.paper = PaperCatalogue::entry(c.paper);
    // The typed sender offset reaches the preparation as its number.
    const PreparedSheet prepared = PrepareSheet(sheet, NumericValue(QString::fromUtf8(c.senderOffset)), engine);
    composer.compose({sheet, prepared}, QSize(100, 148));

    // The top and left printer offsets are expected at zero for the preview in every case, while
    // the sender values follow the table.
    const PrintOffsets& offsets = prepared.previewOffsets;
    EXPECT_EQ(offsets.OffsetTopMm, 0);
    EXPECT_EQ(offsets.OffsetLeftMm, 0);
    EXPECT_EQ(offsets.SenderOffsetMm, c.senderOffsetMm);
    EXPECT_EQ(offsets.SenderShift, c.senderShift);

    // Only the routine for the sheet's direction may run, exactly once, and it must see the
    // preview flag and the same sender values.
    const LayoutSeen& ran = c.direction == 0 ? vertical : horizontal;
    const LayoutSeen& idle = c.direction == 0 ? horizontal : vertical;
    EXPECT_EQ(ran.runs, 1);
    EXPECT_EQ(idle.runs, 0);
    EXPECT_TRUE(ran.previewPass);
    EXPECT_EQ(ran.offsets.SenderOffsetMm, c.senderOffsetMm);
    EXPECT_EQ(ran.offsets.SenderShift, c.senderShift);
}

INSTANTIATE_TEST_SUITE_P(DirectionsAndPapers, PreviewOffsetTest, ::testing::ValuesIn(kOffsetCases));

TEST(PreviewComposer, TheSquareEnvelopeIsLaidOutAsA4InTheTopLeftOfItsPage)
{
    // The layout puts a solid square in the bottom-right corner of the paper it is told about.
    PangoTextEngine engine;
    // A 20 pt square glyph is about 7.06 mm on a side, so placing its cell at width and height
    // minus that puts it against the far corner of the paper the layout was told about.
    const double squarePt = 20;
    const double squareMm = squarePt * kMmPerPt;
    LayoutSeen seen;
    auto layout = [&](const LayoutContext& context, DrawingSurface& page) {
        recordingLayout(seen)(context, page);
        page.FontName = QStringLiteral("IPAGothic");
        page.FontSize = squarePt;
        page.CurrentX = context.PaperWidthMm - squareMm;
        page.CurrentY = context.PaperHeightMm - squareMm;
        page.PrintLine(QStringLiteral("■"));
    };
    PreviewComposer composer(engine, PreviewLayouts{layout, layout});
    // The same composer and the same seen serve both directions; each run overwrites seen.
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        AddressSheet sheet;
        sheet.direction = direction == 0 ? WritingDirection::Vertical : WritingDirection::Horizontal;
        sheet.paper = PaperCatalogue::entry(PaperCatalogue::kSquareEnvelope2);
        const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
        // 480 x 664 pixels at 2 px per mm is 240 x 332 mm, the envelope's own size, while the
        // layout is told 210 x 297.
        const QImage image = composer.compose({sheet, prepared}, QSize(480, 664));

        EXPECT_EQ(seen.widthMm, 210);
        EXPECT_EQ(seen.heightMm, 297);
        EXPECT_EQ(sheet.paper.widthMm, 240);  // the paper's own size stays as it is
        EXPECT_EQ(sheet.paper.heightMm, 332);
        ASSERT_EQ(image.size(), QSize(480, 664));
        const QRectF ink = InkBoundsMm(image, 2, 2);
        ASSERT_FALSE(ink.isEmpty());
        // The ink must start within one square of the A4 area's far corner and end within half a
        // millimetre of its 210 and 297 edges, not the envelope's 240 and 332.
        EXPECT_GT(ink.left(), 210 - squareMm);
        EXPECT_GT(ink.top(), 297 - squareMm);
        EXPECT_LE(ink.right(), 210.5);
        EXPECT_LE(ink.bottom(), 297.5);
    }
}

TEST(PreviewComposer, OtherPapersAreLaidOutAtTheirOwnSize)
{
    PangoTextEngine engine;
    LayoutSeen seen;
    PreviewComposer composer(engine, PreviewLayouts{recordingLayout(seen), recordingLayout(seen)});
    AddressSheet sheet;
    sheet.direction = WritingDirection::Vertical;
    // Catalogue entry 11 is expected to reach the layout at its own width and height.
    sheet.paper = PaperCatalogue::entry(11);
    const PaperEntry& paper = sheet.paper;
    const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
    composer.compose({sheet, prepared}, QSize(120, 200));
    EXPECT_EQ(seen.widthMm, paper.widthMm);
    EXPECT_EQ(seen.heightMm, paper.heightMm);
}

TEST(PreviewComposer, TheImageHasThePreviewsSizeAndIsWhiteWithoutText)
{
    PangoTextEngine engine;
    // Built with the engine only; the sheet is default, so nothing should be drawn.
    PreviewComposer composer(engine);
    AddressSheet sheet;
    const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
    const QImage image = composer.compose({sheet, prepared}, QSize(227, 336));
    EXPECT_EQ(image.size(), QSize(227, 336));
    // Opposite corners: (226, 335) is the last pixel of a 227 x 336 image.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(226, 335), qRgb(255, 255, 255));
}

class PreviewPageTest : public ::testing::Test {
protected:
    // A postcard at 4 pixels per millimetre.
    PreviewPageTest() : page(engine) { page.resize(100, 148, QSize(400, 592)); }
    // 4 pixels per millimetre in both directions, matching the resize in the constructor.
    QRectF ink() const { return InkBoundsMm(page.image(), 4, 4); }

    PangoTextEngine engine;
    PreviewPage page;
};

TEST_F(PreviewPageTest, ALineLeavesInkInItsCellOnly)
{
    page.FontName = QStringLiteral("IPAMincho");
    page.FontSize = 20;
    page.CurrentX = 10;
    page.CurrentY = 20;
    // Measured with the same face and size as the print, so the expected cell is the one
    // PrintInline fills.
    const TextExtent extent = engine.measure(page.FontName, page.FontSize, QStringLiteral("東京都"));
    page.PrintInline(QStringLiteral("東京都"));
    const QRectF box = ink();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 10 - 0.25);
    EXPECT_GE(box.top(), 20 - 0.25);
    EXPECT_LE(box.right(), 10 + extent.width + 0.25);
    EXPECT_LE(box.bottom(), 20 + extent.height + 0.25);
    EXPECT_GT(box.width(), extent.width * 0.8);
}

TEST_F(PreviewPageTest, AColumnLeavesInkLeftOfAndBelowItsCorner)
{
    page.FontName = QStringLiteral("@IPAMincho");
    page.FontSize = 20.16;
    page.CurrentX = 90;
    page.CurrentY = 25;
    const QString text = QStringLiteral("東京都港区芝公園一ー二ー三");
    const TextExtent extent = engine.measure(page.FontName, page.FontSize, text);
    page.PrintColumn(text);
    const QRectF box = ink();
    ASSERT_FALSE(box.isEmpty());
    // A column runs down and to the left from its top-right corner. The measured width becomes its
    // length and the measured height its breadth. So the ink lies within [90 - height, 90] across
    // and [25, 25 + width] down.
    EXPECT_GE(box.left(), 90 - extent.height - 0.25);
    EXPECT_LE(box.right(), 90 + 0.25);
    EXPECT_GE(box.top(), 25 - 0.25);
    EXPECT_LE(box.bottom(), 25 + extent.width + 0.25);
    EXPECT_GT(box.height(), extent.width * 0.9);
}

TEST_F(PreviewPageTest, TextPaintsNoBackgroundAndResizingClears)
{
    page.FontName = QStringLiteral("IPAGothic");
    page.FontSize = 40;
    page.CurrentX = 10;
    page.CurrentY = 10;
    page.PrintInline(QStringLiteral("■"));
    // A second text over the first leaves the first's ink where the second has no glyph.
    page.CurrentX = 10;
    page.CurrentY = 10;
    page.PrintInline(QStringLiteral("・"));
    // 40 pt is about 14.1 mm, so 0.2 em in is pixel (51, 51). That point is inside the black
    // square but away from the small dot, so it stays black only if the second print painted no
    // background.
    const double em = 40 * kMmPerPt;
    EXPECT_EQ(qGray(page.image().pixel(int((10 + em * 0.2) * 4), int((10 + em * 0.2) * 4))), 0);

    // Resizing, even to the same size, must leave no ink.
    page.resize(100, 148, QSize(400, 592));
    EXPECT_TRUE(ink().isEmpty());
}

TEST_F(PreviewPageTest, AnImageHandedOutKeepsItsPixels)
{
    // QImage copies share data until one is written, so the copy taken here must stay blank after
    // the page draws.
    const QImage before = page.image();
    page.FontName = QStringLiteral("IPAMincho");
    page.FontSize = 30;
    page.CurrentX = 10;
    page.CurrentY = 10;
    page.PrintLine(QStringLiteral("東"));
    EXPECT_TRUE(InkBoundsMm(before, 4, 4).isEmpty());
    EXPECT_FALSE(ink().isEmpty());
}

TEST_F(PreviewPageTest, TextRunningOffThePageIsCutAtItsEdge)
{
    page.FontName = QStringLiteral("IPAMincho");
    page.FontSize = 40;
    page.CurrentX = 90;
    // Three 40 pt glyphs from x 90 run past the 100 mm edge, and from y 140 past 148. The ink must
    // still start at the cell, and the image must keep its 400 x 592 size.
    page.CurrentY = 140;
    page.PrintLine(QStringLiteral("東京都"));
    const QRectF box = ink();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 90 - 0.25);
    EXPECT_GE(box.top(), 140 - 0.25);
    EXPECT_EQ(page.pixelSize(), QSize(400, 592));
}

}  // namespace
