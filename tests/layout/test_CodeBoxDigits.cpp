// The postal digits in the code boxes, placed by the face's ideographic em box: every offered
// face sets them where IPAMincho, whose line is one em, does. Also which papers of vertical
// writing take the addressee's code in boxes.
#include <gtest/gtest.h>

#include "VerticalTestSheet.h"

#include <QImage>
#include <QRectF>
#include <string>
#include <vector>

#include "base/PaperCatalogue.h"
#include "layout/HorizontalLayout.h"
#include "layout/PreviewComposer.h"
#include "layout/RecordingSurface.h"
#include "layout/VerticalPrintLayout.h"
#include "platform/text/PangoTextEngine.h"
#include "support/InkBounds.h"

using namespace quenby;
using Record = RecordingSurface::Record;
using test::S;

namespace {

constexpr double kTolerance = 0.01;
const QString kIpa = QStringLiteral("IPAMincho");
const QString kNoto = QStringLiteral("Noto Serif CJK JP");

enum class Direction { Vertical = 0, Horizontal = 1 };

class CodeBoxDigitsTest : public ::testing::Test {
protected:
    CodeBoxDigitsTest() : sheet(test::VerticalTestSheet()) {}

    // The texts one pass set inline, which are the code-box digits, in the order drawn.
    std::vector<Record> digits(const QString& face, Direction direction, LayoutPass pass, int paper)
    {
        sheet.face = face;
        sheet.direction = direction == Direction::Vertical ? WritingDirection::Vertical : WritingDirection::Horizontal;
        sheet.paper = PaperCatalogue::entry(paper);
        const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
        PrintOffsets offsets = prepared.previewOffsets;
        RecordingSurface surface(engine);
        composer.composeOn(surface, {sheet, prepared});
        if (pass == LayoutPass::Print) {
            offsets.OffsetTopMm = 0;
            offsets.OffsetLeftMm = 0;
            surface.clear();
            const LayoutContext context{sheet,   sheet.paper.layoutWidthMm, sheet.paper.layoutHeightMm,
                                        offsets, prepared,                  LayoutPass::Print};
            if (direction == Direction::Vertical)
                LayoutVerticalPrint(context, surface);
            else
                LayoutHorizontal(context, surface);
        }
        std::vector<Record> found;
        for (const Record& r : surface.records())
            if (r.mode == TextMode::Inline)
                found.push_back(r);
        return found;
    }

    PangoTextEngine engine;
    PreviewComposer composer{engine};
    AddressSheet sheet;
};

struct DigitCase {
    const char* name;
    Direction direction;
    LayoutPass pass;
    int paper;
    size_t count;  // addressee and sender digits
};

void PrintTo(const DigitCase& c, std::ostream* out)
{
    *out << c.name;
}

class EmBoxPlacement : public CodeBoxDigitsTest, public ::testing::WithParamInterface<DigitCase> {};

// Every digit's em box stands where IPAMincho's does: along the line at the same place, across
// it moved by the face's em box inset, which is nothing for IPAMincho and over a millimetre for
// Noto's taller line box at these sizes. On the preview page y runs down the paper; on the
// landscape printer page y runs in from the paper's right edge: in both the inset is across.
TEST_P(EmBoxPlacement, EveryFacePutsItsDigitsWhereIpaMinchoDoes)
{
    const DigitCase& c = GetParam();
    const std::vector<Record> ipa = digits(kIpa, c.direction, c.pass, c.paper);
    const std::vector<Record> noto = digits(kNoto, c.direction, c.pass, c.paper);
    ASSERT_EQ(ipa.size(), c.count);
    ASSERT_EQ(noto.size(), c.count);
    for (size_t k = 0; k < c.count; ++k) {
        const std::string what = std::string(c.name) + ", digit " + std::to_string(k + 1);
        EXPECT_EQ(noto[k].text, ipa[k].text) << what;
        EXPECT_NEAR(engine.emBoxInset(ipa[k].face, ipa[k].sizePt), 0, kTolerance) << what;
        const double notoInset = engine.emBoxInset(noto[k].face, noto[k].sizePt);
        EXPECT_GT(notoInset, 0.5) << what;
        EXPECT_NEAR(noto[k].xMm, ipa[k].xMm, kTolerance) << what;
        EXPECT_NEAR(noto[k].yMm + notoInset, ipa[k].yMm, kTolerance) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CodeBoxes, EmBoxPlacement,
    ::testing::Values(DigitCase{"vertical preview, postcard", Direction::Vertical, LayoutPass::Preview, 0, 14},
                      DigitCase{"vertical print, postcard", Direction::Vertical, LayoutPass::Print, 0, 14},
                      DigitCase{"vertical preview, long envelope 3", Direction::Vertical, LayoutPass::Preview, 4, 7},
                      DigitCase{"vertical print, long envelope 3", Direction::Vertical, LayoutPass::Print, 4, 7},
                      DigitCase{"horizontal preview, postcard", Direction::Horizontal, LayoutPass::Preview, 0, 7},
                      DigitCase{"horizontal print, postcard", Direction::Horizontal, LayoutPass::Print, 0, 7}));

// On the preview page itself the digits of both faces ink the same height of the boxes.
TEST_F(CodeBoxDigitsTest, NotoInksTheBoxesAtIpaMinchosHeight)
{
    sheet.addressee = {S(u"100-0001"), QString(), QString(), QString(), QString(), QString()};
    sheet.ticked.sender = false;
    sheet.direction = WritingDirection::Vertical;
    constexpr double kPxPerMm = 20;
    QRectF ink[2];
    const QString faces[2] = {kIpa, kNoto};
    for (int f = 0; f < 2; ++f) {
        sheet.face = faces[f];
        const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
        const QImage image = composer.compose({sheet, prepared}, QSize(2000, 2960));
        ink[f] = test::InkBoundsMm(image, kPxPerMm, kPxPerMm);
        ASSERT_FALSE(ink[f].isEmpty()) << faces[f].toStdString();
    }
    // The two faces draw their digits a little differently; their middles stand level.
    EXPECT_NEAR(ink[1].center().y(), ink[0].center().y(), 0.3)
        << "IPAMincho " << ink[0].top() << ".." << ink[0].bottom() << ", Noto " << ink[1].top() << ".." << ink[1].bottom();
}

// The long envelope no. 4 held sideways, which a switch to vertical writing keeps, takes the
// addressee's code in boxes like the upright one; its sender's code stays a column.
TEST_F(CodeBoxDigitsTest, LongEnvelope4HeldSidewaysTakesTheCodeInBoxes)
{
    const int paper = 3;
    ASSERT_TRUE(PaperCatalogue::entry(paper).landscape());
    const std::vector<Record> preview = digits(kIpa, Direction::Vertical, LayoutPass::Preview, paper);
    const double previewX[] = {151, 158, 165, 172.66, 179.32, 185.98, 192.64};
    ASSERT_EQ(preview.size(), 7u);
    for (size_t k = 0; k < 7; ++k)
        test::ExpectPlaced(preview[k], kIpa, 15, previewX[k], 12.5, "preview box " + std::to_string(k + 1));
    EXPECT_EQ(preview[0].text, S(u"１"));
    EXPECT_EQ(preview[6].text, S(u"７"));

    const std::vector<Record> printed = digits(kIpa, Direction::Vertical, LayoutPass::Print, paper);
    const double printY[] = {50, 43, 36, 28.34, 21.68, 15.02, 8.36};
    ASSERT_EQ(printed.size(), 7u);
    for (size_t k = 0; k < 7; ++k)
        test::ExpectPlaced(printed[k], QStringLiteral("@IPAMincho"), 15, 12.5, printY[k],
                           "printed box " + std::to_string(k + 1));

    // No code column for the addressee; the sender's code column is still there.
    sheet.paper = PaperCatalogue::entry(paper);
    const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
    RecordingSurface surface(engine);
    composer.composeOn(surface, {sheet, prepared});
    int codeColumns = 0;
    for (const Record& r : surface.records()) {
        EXPECT_FALSE(r.text.contains(S(u"一二三"))) << r.text.toStdString();
        codeColumns += r.text.startsWith(QChar(u'〒')) ? 1 : 0;
    }
    EXPECT_EQ(codeColumns, 1) << surface.dump().toStdString();
}

}  // namespace
