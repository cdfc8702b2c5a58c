#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/text/PangoTextEngine.h"
#include "print/PrinterDocument.h"
#include "support/InkBounds.h"
#include "support/PdfTools.h"

namespace quenby {
namespace {

using test::InkBoundsMm;

constexpr int kPxPerMm = 8;
// Margins of an inkjet printer's postcard: left, top, right, bottom.
constexpr PaperMarginsMm kMargins{5, 7, 3, 2};

PrinterPage postcardPage(PageOrientation orientation)
{
    PrinterPage page;
    page.printer = QStringLiteral("Recorder");
    page.paperNumber = 43;
    page.media = QStringLiteral("jpn_hagaki_100x148mm");
    page.paperWidthMm = 100;
    page.paperHeightMm = 148;
    page.margins = kMargins;
    page.orientation = orientation;
    return page;
}

QImage blackSquare()
{
    QImage square(10, 10, QImage::Format_RGB32);
    square.fill(Qt::black);
    return square;
}

class PrinterDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Finishes the document into a file and renders page n of it.
    QImage finishAndRender(PrinterDocument& document, int page = 1)
    {
        EXPECT_EQ(document.finish(), std::nullopt);
        pdf = dir.filePath(QStringLiteral("document.pdf"));
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document.pdf());
        file.close();
        return test::RenderPdfPage(pdf, page, {100, 148}, kPxPerMm, dir.filePath(QStringLiteral("page")));
    }

    QTemporaryDir dir;
    PangoTextEngine engine;
    QString pdf;
};

TEST_F(PrinterDocumentTest, UprightPageStartsAtThePrintableAreasCorner)
{
    PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
    document.drawImage(blackSquare(), 20, 30, 10, 15);
    const QRectF ink = InkBoundsMm(finishAndRender(document), kPxPerMm, kPxPerMm);
    EXPECT_NEAR(ink.left(), 25, 0.2);
    EXPECT_NEAR(ink.top(), 37, 0.2);
    EXPECT_NEAR(ink.right(), 35, 0.2);
    EXPECT_NEAR(ink.bottom(), 52, 0.2);
    // The PDF page is the sheet, whatever the margins.
    const QSizeF size = test::PdfPageSizeMm(pdf);
    EXPECT_NEAR(size.width(), 100, 0.01);
    EXPECT_NEAR(size.height(), 148, 0.01);
}

TEST_F(PrinterDocumentTest, LandscapePageIsTurnedOntoTheUprightSheet)
{
    // Page x runs down the sheet, page y from its right edge leftwards; the printable area's
    // corner of the turned page is the sheet's point (100 - 3, 7).
    PrinterDocument document(engine, postcardPage(PageOrientation::Landscape));
    document.drawImage(blackSquare(), 20, 30, 10, 15);
    const QRectF ink = InkBoundsMm(finishAndRender(document), kPxPerMm, kPxPerMm);
    EXPECT_NEAR(ink.left(), 97 - 45, 0.2);
    EXPECT_NEAR(ink.right(), 97 - 30, 0.2);
    EXPECT_NEAR(ink.top(), 7 + 20, 0.2);
    EXPECT_NEAR(ink.bottom(), 7 + 30, 0.2);
    const QSizeF size = test::PdfPageSizeMm(pdf);
    EXPECT_NEAR(size.width(), 100, 0.01);
    EXPECT_NEAR(size.height(), 148, 0.01);
}

TEST_F(PrinterDocumentTest, TextOnTheLandscapePageRunsDownTheSheetAndStaysText)
{
    PrinterDocument document(engine, postcardPage(PageOrientation::Landscape));
    document.FontName = QStringLiteral("IPAMincho");
    document.FontSize = 24;
    document.CurrentX = 10;
    document.CurrentY = 20;
    document.PrintLine(QStringLiteral("東京都港区"));
    const TextExtent extent = engine.measure(QStringLiteral("IPAMincho"), 24, QStringLiteral("東京都港区"));
    const QRectF ink = InkBoundsMm(finishAndRender(document), kPxPerMm, kPxPerMm);
    // The line's cell: along the sheet's length from y = 7 + 10, across from x = 97 - 20 leftwards.
    EXPECT_GE(ink.top(), 17 - 0.25);
    EXPECT_LE(ink.bottom(), 17 + extent.width + 0.25);
    EXPECT_GT(ink.height(), extent.width * 0.8);
    EXPECT_LE(ink.right(), 77 + 0.25);
    EXPECT_GE(ink.left(), 77 - extent.height - 0.25);
    EXPECT_LT(ink.width(), extent.height);
    const QString text = test::RunTool(QStringLiteral("pdftotext"), {"-raw", pdf, "-"}).remove(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("東京都港区"))) << qPrintable(text);
}

TEST_F(PrinterDocumentTest, AnEmptyFirstPageIsPrintedAnEmptyLastPageIsNot)
{
    PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
    EXPECT_EQ(document.pageCount(), 1);
    document.newPage();
    document.drawImage(blackSquare(), 0, 0, 5, 5);
    document.newPage();
    EXPECT_EQ(document.pageCount(), 3);
    const QImage second = finishAndRender(document, 2);
    EXPECT_EQ(test::PdfPageCount(pdf), 2);
    const QRectF ink = InkBoundsMm(second, kPxPerMm, kPxPerMm);
    EXPECT_NEAR(ink.left(), 5, 0.2);
    EXPECT_NEAR(ink.top(), 7, 0.2);
    EXPECT_TRUE(InkBoundsMm(test::RenderPdfPage(pdf, 1, {100, 148}, kPxPerMm, dir.filePath("first")), 1, 1).isEmpty());
    const QSizeF first = test::PdfPageSizeMm(pdf, 1);
    EXPECT_NEAR(first.width(), 100, 0.01);
    EXPECT_NEAR(first.height(), 148, 0.01);
}

TEST_F(PrinterDocumentTest, PictureAtItsOwnSize)
{
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setDotsPerMeterX(11811);  // 300 dpi: 120 pixels are 10.16 mm
    picture.setDotsPerMeterY(11811);
    PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
    document.drawPicture(picture, 10, 10);
    const QRectF ink = InkBoundsMm(finishAndRender(document), kPxPerMm, kPxPerMm);
    // The picture's smoothed edges reach half a pixel further on each side.
    EXPECT_NEAR(ink.width(), 10.16, 0.3);
    EXPECT_NEAR(ink.height(), 5.08, 0.3);
    EXPECT_NEAR(ink.left(), 15, 0.2);
}

TEST_F(PrinterDocumentTest, NothingIsDrawnAfterTheEnd)
{
    PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
    ASSERT_EQ(document.finish(), std::nullopt);
    const QByteArray pdf = document.pdf();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    document.PrintLine(QStringLiteral("東京"));
    document.newPage();
    EXPECT_EQ(document.finish(), std::nullopt);
    EXPECT_EQ(document.pdf(), pdf);
    EXPECT_EQ(document.pageCount(), 1);
}

}  // namespace
}  // namespace quenby
