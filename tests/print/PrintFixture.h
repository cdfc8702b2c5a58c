#pragma once

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "base/CodeBoxes.h"
#include "document/AddressDocument.h"
#include "layout/HorizontalLayout.h"
#include "layout/RecordingSurface.h"
#include "layout/VerticalPrintLayout.h"
#include "platform/text/PangoTextEngine.h"
#include "platform/printing/PrinterService.h"
#include "print/PrintCommand.h"
#include "support/ScriptedPrompter.h"

namespace quenby::test {

// A stamp-text picture of 10 x 5 mm at 300 dpi, black in its left `blackMm` millimetres and
// white beyond, saved in the data folder where the stamp tool leaves it.
inline bool SaveStampPicture(const QString& dataFolder, int blackMm)
{
    QImage picture(118, 59, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < std::min(picture.width(), blackMm * 118 / 10); ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(11811);
    return picture.save(dataFolder + QStringLiteral("/mquen.sys"), "PNG");
}

// A document typed as a user would, drawing enabled, ready for the print command; and where the
// print puts the postal code's digits on the sheet.
class PrintFixture {
public:
    PrintFixture() : document(engine, prompter)
    {
        document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
        document.enableDrawing(AddressDocument::Activation::Quiet);
        document.setText1(0, QStringLiteral("123-4567"));
        document.setText1(1, QStringLiteral("東京都港区芝公園4-2-8"));
        document.setText1(4, QStringLiteral("山田太郎"));
        document.setText2(1, QStringLiteral("大阪府大阪市北区梅田1-1"));
        document.setText2(3, QStringLiteral("佐藤花子"));
    }

    // The cells of the seven addressee digits as the print pass places them, on the upright
    // sheet in millimetres: the printer page's origin is the printable area's top-left corner,
    // and a landscape page is turned (sheet x = width - right margin - page y, sheet y = top
    // margin + page x).
    QList<QRectF> digitCellsOnTheSheet(PrinterService& printer, const PrintChoice& choice)
    {
        const PrintSetupResult setup = PrintCommand::setUp(document, printer, choice);
        const PrinterPage page = printer.page();
        const AddressSheet sheet = document.addressSheet();
        const LayoutContext context{sheet, setup.paperWidthMm, setup.paperHeightMm, setup.offsets,
                                    document.preparedSheet(), LayoutPass::Print};
        RecordingSurface recorded(engine);
        if (sheet.direction == WritingDirection::Vertical)
            LayoutVerticalPrint(context, recorded);
        else
            LayoutHorizontal(context, recorded);
        const double em = CodeBoxes::kDigitCellMm;
        QList<QRectF> cells;
        for (const auto& r : recorded.records()) {
            if (r.mode != TextMode::Inline || r.sizePt != CodeBoxes::kDigitSizePt)
                continue;
            if (page.orientation == PageOrientation::Landscape)
                cells << QRectF(page.paperWidthMm - page.margins.right - r.yMm - em, page.margins.top + r.xMm, em, em);
            else
                cells << QRectF(page.margins.left + r.xMm, page.margins.top + r.yMm, em, em);
        }
        return cells;
    }

    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
};

}  // namespace quenby::test

namespace quenby::test {

// Every digit's ink lies inside its cell (widened by the tolerance) on a page rendered at
// pxPerMm, and each cell has ink.
inline void ExpectInkInCells(const QImage& page, int pxPerMm, const QList<QRectF>& cells, double toleranceMm)
{
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(cells.size(), 7);
    for (qsizetype k = 0; k < cells.size(); ++k) {
        // Search a wider window, so ink that strays from the cell is found and reported.
        const QRectF window = cells[k].adjusted(-2, -2, 2, 2);
        QRectF ink;
        for (int y = int(window.top() * pxPerMm); y < int(window.bottom() * pxPerMm); ++y) {
            for (int x = int(window.left() * pxPerMm); x < int(window.right() * pxPerMm); ++x) {
                if (x < 0 || y < 0 || x >= page.width() || y >= page.height() || qGray(page.pixel(x, y)) > 128)
                    continue;
                ink |= QRectF(double(x) / pxPerMm, double(y) / pxPerMm, 1.0 / pxPerMm, 1.0 / pxPerMm);
            }
        }
        SCOPED_TRACE(testing::Message() << "digit " << k + 1);
        ASSERT_FALSE(ink.isEmpty());
        const QRectF allowed = cells[k].adjusted(-toleranceMm, -toleranceMm, toleranceMm, toleranceMm);
        EXPECT_TRUE(allowed.contains(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                           << ink.height() << " outside the cell at " << cells[k].x() << ","
                                           << cells[k].y();
    }
}

}  // namespace quenby::test
