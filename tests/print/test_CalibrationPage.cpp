#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include "PrintFixture.h"
#include "base/Numbers.h"
#include "layout/RecordingSurface.h"
#include "platform/printing/FileOnlyPrinterService.h"
#include "print/CalibrationPage.h"
#include "print/CalibrationPrint.h"
#include "print/PaperSettingItems.h"
#include "support/InkBounds.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

namespace quenby {
namespace {

constexpr double kCrossLengthMm = 2 * CalibrationPage::kCrossArmMm;

double lengthOf(const RecordingSurface::LineRecord& line)
{
    return std::hypot(line.x2Mm - line.x1Mm, line.y2Mm - line.y1Mm);
}

// The centres of the crosses drawn, on the page: the middles of the lines as long as two arms.
QList<QPointF> crossCentres(const RecordingSurface& recorded)
{
    QList<QPointF> centres;
    for (const auto& line : recorded.lines()) {
        if (std::fabs(lengthOf(line) - kCrossLengthMm) > 1e-9)
            continue;
        const QPointF middle((line.x1Mm + line.x2Mm) / 2, (line.y1Mm + line.y2Mm) / 2);
        if (centres.isEmpty() || QLineF(centres.last(), middle).length() > 1e-9)
            centres << middle;
    }
    return centres;
}

// The middles of the em boxes of the postal digits the print pass places, on the page.
QList<QPointF> digitEmBoxCentres(const RecordingSurface& layout, const TextEngine& engine)
{
    const double half = CodeBoxes::kDigitCellMm / 2;
    QList<QPointF> centres;
    for (const auto& r : layout.records()) {
        if (r.mode != TextMode::Inline || r.sizePt != CodeBoxes::kDigitSizePt)
            continue;
        centres << QPointF(r.xMm + half, r.yMm + engine.emBoxInset(r.face, r.sizePt) + half);
    }
    return centres;
}

class CalibrationPageTest : public ::testing::Test, public test::PrintFixture {
protected:
    // The current address laid out by the print pass, as a print of it would be now.
    void layOutThePrint(PrinterService& printer, const PrintChoice& choice, RecordingSurface& recorded)
    {
        const PrintSetupResult setup = PrintCommand::setUp(document, printer, choice);
        const AddressSheet sheet = document.addressSheet();
        const LayoutContext context{sheet, setup.paperWidthMm, setup.paperHeightMm, setup.offsets,
                                    document.preparedSheet(), LayoutPass::Print};
        if (sheet.direction == WritingDirection::Vertical)
            LayoutVerticalPrint(context, recorded);
        else
            LayoutHorizontal(context, recorded);
    }

    CalibrationSheet drawThePage(PrinterService& printer, const PrintChoice& choice, RecordingSurface& recorded)
    {
        const CalibrationSheet sheet = CalibrationPrint::setUp(document, document.paperIndex(), printer, choice);
        CalibrationPage::draw(sheet, recorded);
        return sheet;
    }

    void setAdjustments(int paper, const QString& down, const QString& right)
    {
        ASSERT_TRUE(document.setOffsetRow(AddressDocument::Pt, paper, down) || document.offsetRow(0, paper) == down);
        ASSERT_TRUE(document.setOffsetRow(AddressDocument::Py, paper, right) || document.offsetRow(1, paper) == right);
    }

    static PrintChoice choiceOf(int settingIndex, int postcardPaper = 0)
    {
        PrintChoice choice;
        choice.paperSettingIndex = settingIndex;
        choice.paperSettingText = PaperSettingItems::kFixedItems.value(settingIndex, QStringLiteral("043 はがき"));
        choice.postcardPaperNumber = postcardPaper;
        return choice;
    }
};

TEST_F(CalibrationPageTest, TheCrossesLandOnTheDigitsAndTheAddressStartOfTheLayout)
{
    const struct {
        const char* what;
        int paper;
        int direction;  // 0 vertical, 1 horizontal
        int setting;
    } cases[] = {
        {"postcard, horizontal, Auto-1", PaperCatalogue::kOfficialPostcard, 1, 0},
        {"postcard, vertical, Auto-1", PaperCatalogue::kOfficialPostcard, 0, 0},
        {"long envelope no. 4, vertical, Auto-2", 2, 0, 1},
        {"long envelope no. 3, horizontal, NoSetting", 4, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(document.setPaper(c.paper));
        document.selectDirection(c.direction);
        setAdjustments(c.paper, QStringLiteral("1.5"), QStringLiteral("-0.8"));
        RecordingPrinter printer;
        const PrintChoice choice = choiceOf(c.setting);

        RecordingSurface layout(engine), page(engine);
        layOutThePrint(printer, choice, layout);
        const CalibrationSheet sheet = drawThePage(printer, choice, page);
        const QList<QPointF> crosses = crossCentres(page);
        const QList<QPointF> digits = digitEmBoxCentres(layout, engine);
        ASSERT_EQ(digits.size(), 7);
        ASSERT_EQ(crosses.size(), 8);
        for (int k = 0; k < 7; ++k) {
            EXPECT_NEAR(crosses[k].x(), digits[k].x(), 0.01) << "digit " << k + 1;
            EXPECT_NEAR(crosses[k].y(), digits[k].y(), 0.01) << "digit " << k + 1;
        }

        // The address start: the top of the block the horizontal addressee is centred in, the
        // top-right corner of the first vertical column.
        const QPointF start = crosses[7];
        const auto address = std::find_if(layout.records().begin(), layout.records().end(), [](const auto& r) {
            return r.text.startsWith(QStringLiteral("東京都"));
        });
        ASSERT_NE(address, layout.records().end());
        const PrintOffsets& o = sheet.offsets;
        if (c.direction == 0) {
            EXPECT_NEAR(start.x(), address->xMm, 0.01);
            EXPECT_NEAR(start.y(), address->yMm, 0.01);
        } else {
            EXPECT_NEAR(start.y(), o.OffsetTopMm + 0.3 * sheet.paperHeightMm, 0.01);
            // The address line is the block's widest line here: the block is centred on the cross.
            const double width = engine.measure(address->face, address->sizePt, address->text).width;
            EXPECT_NEAR(start.x(), address->xMm + width / 2, 0.01);
        }
    }
}

TEST_F(CalibrationPageTest, ThePaperWithoutCodeBoxesHasOnlyTheAddressCross)
{
    ASSERT_TRUE(document.setPaper(PaperCatalogue::kSquareEnvelope2));
    document.selectDirection(1);
    RecordingPrinter printer;
    RecordingSurface page(engine);
    drawThePage(printer, choiceOf(0), page);
    EXPECT_EQ(crossCentres(page).size(), 1);
}

// The marks of the rulers, read back from the recording: for every row, a mark at each whole
// millimetre plus the row's fifths, at the adjusted paper edge plus its value.
TEST_F(CalibrationPageTest, TheRulersStartAtTheNominalEdgeWithRowsAFifthApart)
{
    ASSERT_TRUE(document.setPaper(PaperCatalogue::kOfficialPostcard));
    document.selectDirection(1);
    setAdjustments(PaperCatalogue::kOfficialPostcard, QStringLiteral("8"), QStringLiteral("6"));
    FileOnlyPrinterService printer;
    RecordingSurface recorded(engine);
    drawThePage(printer, choiceOf(0), recorded);
    // Horizontal Auto-1 on a postcard: the nominal corner at (Al - 2, At - 5) on the page.
    const double left = 6 - 2, top = 8 - 5;
    QList<double> topRuler[CalibrationPage::kRows], leftRuler[CalibrationPage::kRows];
    QList<double> acrossTop, acrossLeft;
    for (const auto& line : recorded.lines()) {
        if (std::fabs(lengthOf(line) - kCrossLengthMm) < 1e-9)
            continue;
        EXPECT_NEAR(line.widthMm, 0.1, 1e-12);
        if (line.x1Mm == line.x2Mm) {  // a mark of the top ruler
            acrossTop << line.y1Mm - top;
            topRuler[0] << line.x1Mm - left;
        } else {
            ASSERT_EQ(line.y1Mm, line.y2Mm);
            acrossLeft << line.x1Mm - left;
            leftRuler[0] << line.y1Mm - top;
        }
    }
    // Every mark's value, and which fifth it is: n + 0.2 k.
    for (QList<double>* ruler : {topRuler, leftRuler}) {
        ASSERT_EQ(ruler[0].size(), 26 + 4 * 25);
        int counts[CalibrationPage::kRows] = {};
        for (const double value : ruler[0]) {
            const double fifths = (value - std::floor(value + 1e-9)) / 0.2;
            EXPECT_NEAR(fifths, std::round(fifths), 1e-6) << value;
            EXPECT_GE(value, -10 - 1e-9);
            EXPECT_LE(value, 15 + 1e-9);
            ++counts[int(std::lround(fifths)) % 5];
        }
        EXPECT_EQ(counts[0], 26);
        for (int k = 1; k < CalibrationPage::kRows; ++k)
            EXPECT_EQ(counts[k], 25) << k;
        EXPECT_TRUE(ruler[0].contains(0.0));
    }
    // Both rulers stand 20 mm in from their edge, clear of the postal code's boxes.
    EXPECT_NEAR(*std::min_element(acrossTop.begin(), acrossTop.end()), 20, 1e-9);
    EXPECT_NEAR(*std::min_element(acrossLeft.begin(), acrossLeft.end()), 20, 1e-9);
}

// A page's readings, taken where a printer put the paper's edges, move the rulers' 0 marks
// onto those edges: a second page printed reads 0 on both rulers.
TEST_F(CalibrationPageTest, ASecondPageAfterTheReadingsReadsZero)
{
    const struct {
        const char* what;
        int direction;
        int setting;
        int postcardPaper;
    } cases[] = {
        {"horizontal, Auto-1", 1, 0, 0},
        {"vertical, Auto-1", 0, 0, 0},
        {"horizontal, on the driver's postcard (the adjustment subtracted)", 1, 0, 43},
        {"vertical, on the driver's postcard", 0, 1, 43},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(document.setPaper(PaperCatalogue::kOfficialPostcard));
        document.selectDirection(c.direction);
        setAdjustments(PaperCatalogue::kOfficialPostcard, QStringLiteral("0.4"), QStringLiteral("-1"));
        RecordingPrinter printer;
        printer.addPrinter(QStringLiteral("Recorder"), {RecordingPrinter::a4(), RecordingPrinter::postcard()});
        const PrintChoice choice = choiceOf(c.setting, c.postcardPaper);
        const CalibrationSheet first = CalibrationPrint::setUp(document, 0, printer, choice);

        // Where this printer puts the paper's top-left corner on the page: 1.4 mm right of and
        // 2.6 mm above where the page expects it.
        const QPointF corner = CalibrationPage::onPage(first, {-1.4, 2.6});
        const QPointF reading = CalibrationPage::onPaper(first, corner);
        const QPointF adjusted = CalibrationPage::adjustmentsAfter(first, reading.y(), reading.x());
        setAdjustments(0, NumberText(adjusted.y()), NumberText(adjusted.x()));

        const CalibrationSheet second = CalibrationPrint::setUp(document, 0, printer, choice);
        const QPointF secondReading = CalibrationPage::onPaper(second, corner);
        EXPECT_NEAR(secondReading.x(), 0, 1e-4);
        EXPECT_NEAR(secondReading.y(), 0, 1e-4);
    }
}

// A centre of the ink in a window of the page, in millimetres; (NaN, NaN) when blank.
QPointF inkCentre(const QImage& page, int pxPerMm, const QRectF& windowMm)
{
    const QRect window(int(std::lround(windowMm.left() * pxPerMm)), int(std::lround(windowMm.top() * pxPerMm)),
                       int(std::lround(windowMm.width() * pxPerMm)), int(std::lround(windowMm.height() * pxPerMm)));
    const QRectF ink = test::InkBoundsMm(page.copy(window), pxPerMm, pxPerMm);
    if (ink.isEmpty())
        return {NAN, NAN};
    return ink.center() + QPointF(double(window.left()) / pxPerMm, double(window.top()) / pxPerMm);
}

TEST_F(CalibrationPageTest, OnThePdfTheMarksAndCrossesStandWithinATenthOfAMillimetre)
{
    ASSERT_TRUE(document.setPaper(PaperCatalogue::kOfficialPostcard));
    document.selectDirection(1);
    setAdjustments(PaperCatalogue::kOfficialPostcard, QStringLiteral("8"), QStringLiteral("6"));
    FileOnlyPrinterService printer;
    const PrintChoice choice = choiceOf(0);
    RecordingSurface layout(engine);
    layOutThePrint(printer, choice, layout);
    const QList<QPointF> digits = digitEmBoxCentres(layout, engine);
    ASSERT_EQ(digits.size(), 7);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("calibration.pdf"));
    ASSERT_FALSE(CalibrationPrint::run(document, 0, printer, engine, choice, pdf).has_value());
    // Auto-1 without a driver: the postcard's size and 10 mm more, the page's origin its corner.
    const QSizeF sheet = test::PdfPageSizeMm(pdf);
    ASSERT_NEAR(sheet.width(), 110, 0.01);
    ASSERT_NEAR(sheet.height(), 158, 0.01);
    constexpr int kPx = 20;
    const QImage page = test::RenderPdfPage(pdf, 1, sheet, kPx, dir.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isNull());

    const double left = 6 - 2, top = 8 - 5;
    // Main marks (row 0) reach 20 to 23 mm in; the marks of row 2 (the 0.4 row) 26.3 to 27.3.
    const struct {
        double value;
        double acrossFrom;
        double acrossTo;
    } marks[] = {{-1, 20.5, 22.5}, {0, 20.5, 22.5}, {7, 20.5, 22.5}, {0.4, 26.5, 27.1}, {-2.6, 26.5, 27.1}, {12.8, 29.9, 30.7}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.value);
        const QPointF alongTop = inkCentre(page, kPx, QRectF(left + m.value - 0.4, top + m.acrossFrom, 0.8, m.acrossTo - m.acrossFrom));
        EXPECT_NEAR(alongTop.x(), left + m.value, 0.1);
        const QPointF alongLeft = inkCentre(page, kPx, QRectF(left + m.acrossFrom, top + m.value - 0.4, m.acrossTo - m.acrossFrom, 0.8));
        EXPECT_NEAR(alongLeft.y(), top + m.value, 0.1);
    }
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k + 1);
        const QPointF c = digits[k];
        // The horizontal arm beside the centre, and the vertical arm above it.
        EXPECT_NEAR(inkCentre(page, kPx, QRectF(c.x() - 2, c.y() - 0.4, 1, 0.8)).y(), c.y(), 0.1);
        EXPECT_NEAR(inkCentre(page, kPx, QRectF(c.x() - 0.4, c.y() - 2, 0.8, 1)).x(), c.x(), 0.1);
    }
}

TEST_F(CalibrationPageTest, TheSmallTypeNamesPaperDirectionPrinterAndSetUp)
{
    ASSERT_TRUE(document.setPaper(2));
    document.selectDirection(0);
    RecordingPrinter printer;
    RecordingSurface recorded(engine);
    drawThePage(printer, choiceOf(1), recorded);
    QStringList texts;
    for (const auto& r : recorded.records())
        texts << r.text;
    const QString all = texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("長形４号封筒"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("縦書き"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Recorder"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Auto-2"))) << all.toStdString();
    for (const auto& r : recorded.records())
        EXPECT_LE(r.sizePt, CalibrationPage::kSmallTypePt);
}

// The page of vertical writing is printed turned, as the paper is fed upright: its texts are
// turned back, so every label, number and line of the small type reads upright on the paper,
// where the page of horizontal writing puts it.
TEST_F(CalibrationPageTest, InVerticalWritingEveryTextReadsUprightOnThePaper)
{
    ASSERT_TRUE(document.setPaper(PaperCatalogue::kOfficialPostcard));
    setAdjustments(PaperCatalogue::kOfficialPostcard, QStringLiteral("1.5"), QStringLiteral("-0.8"));
    RecordingPrinter printer;
    const PrintChoice choice = choiceOf(0);
    struct Drawn {
        CalibrationSheet sheet;
        QList<RecordingSurface::Record> texts;
    };
    const auto draw = [&](int direction) {
        document.selectDirection(direction);
        RecordingSurface recorded(engine);
        const CalibrationSheet sheet = drawThePage(printer, choice, recorded);
        return Drawn{sheet, recorded.records()};
    };
    const Drawn vertical = draw(0);
    const Drawn horizontal = draw(1);
    ASSERT_EQ(vertical.sheet.direction, WritingDirection::Vertical);
    ASSERT_FALSE(vertical.texts.isEmpty());
    ASSERT_EQ(vertical.texts.size(), horizontal.texts.size());
    for (qsizetype k = 0; k < vertical.texts.size(); ++k) {
        const RecordingSurface::Record& v = vertical.texts[k];
        const RecordingSurface::Record& h = horizontal.texts[k];
        SCOPED_TRACE(v.text.toStdString());
        EXPECT_EQ(v.mode, TextMode::Turned);
        EXPECT_EQ(h.mode, TextMode::Inline);
        EXPECT_FALSE(TextEngine::isVerticalFace(v.face));
        // The cell's top-left corner as the text reads, at the same point of the paper.
        const QPointF onPaper = CalibrationPage::onPaper(vertical.sheet, QPointF(v.xMm, v.yMm));
        const QPointF expected = CalibrationPage::onPaper(horizontal.sheet, QPointF(h.xMm, h.yMm));
        EXPECT_NEAR(onPaper.x(), expected.x(), 1e-9);
        EXPECT_NEAR(onPaper.y(), expected.y(), 1e-9);
        // Its cell on the turned page runs up from that corner.
        const QRectF cell = RecordingSurface::box(engine, v);
        EXPECT_NEAR(cell.bottom(), v.yMm, 1e-9);
        EXPECT_NEAR(cell.left(), v.xMm, 1e-9);
        EXPECT_NEAR(cell.height(), engine.measure(v.face, v.sizePt, v.text).width, 1e-9);
    }
}

// Printed through the print dialog with copies, the page comes out as often as asked, its turned
// small type read back from the document.
TEST_F(CalibrationPageTest, TheCopiesPrintThePageAsOftenAsAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(document.setPaper(PaperCatalogue::kOfficialPostcard));
    document.selectDirection(0);
    FileOnlyPrinterService printer;
    PrintChoice choice = choiceOf(0);
    choice.copiesText = QStringLiteral("3");
    const QString pdf = dir.filePath(QStringLiteral("calibration.pdf"));
    ASSERT_FALSE(CalibrationPrint::run(document, PaperCatalogue::kOfficialPostcard, printer, engine, choice, pdf).has_value());
    ASSERT_EQ(test::PdfPageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(test::PdfPageText(pdf, page).contains(QStringLiteral("印刷位置調節"))) << page;
}

}  // namespace
}  // namespace quenby
