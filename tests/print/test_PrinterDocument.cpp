/*
 * Checks PrinterDocument, which draws in millimetres on a page of a given printer paper and
 * finishes into a PDF. The tests finish documents and read them back with the PDF tools, rendering
 * pages to measure ink or extracting text and images. Page coordinates start at the printable
 * area's corner, and a landscape page is turned onto the upright sheet, so every PDF page has the
 * sheet's size. Other tests pin how the file is built: an empty last page is dropped, and a
 * picture or shared piece drawn on many pages is stored once. Pages spool to a nameless temporary
 * file as they end, a full temporary folder gives the system's reason, and nothing is drawn after
 * finish().
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include "platform/text/PangoTextEngine.h"
#include "print/PrinterDocument.h"
#include "print/FinishedDocument.h"
#include "support/FileBytes.h"
#include "support/InkBounds.h"
#include "support/TinyTmpfs.h"
#include "support/PdfTools.h"
#include "support/ScopedEnvironment.h"

namespace quenby {
namespace {

using test::InkBoundsMm;

// Pages are rendered at 8 pixels per millimetre, so the 0.2 mm tolerances below are under two
// pixels.
constexpr int kPxPerMm = 8;
// Margins of an inkjet printer's postcard: left, top, right, bottom.
constexpr PaperMarginsMm kMargins{5, 7, 3, 2};

// A 100 x 148 mm postcard on paper 43 with the margins above; only the orientation differs between
// tests.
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

// A 10 x 10 pixel square, drawn stretched to whatever size a test gives it.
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
        // finish() must succeed before pdf() holds the whole file. The bytes are copied into a
        // file because the renderer reads paths, and the render is at the upright sheet size, 100
        // x 148 mm.
        EXPECT_EQ(document.finish(), std::nullopt);
        pdf = dir.filePath(QStringLiteral("document.pdf"));
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document.pdf().readAll());
        file.close();
        return test::RenderPdfPage(pdf, page, {100, 148}, kPxPerMm, dir.filePath(QStringLiteral("page")));
    }

    QString finishInto(PrinterDocument& document, const QString& stem) { return test::FinishInto(document, dir, stem); }

    QTemporaryDir dir;
    PangoTextEngine engine;
    QString pdf;
};

// A stamp-text picture of 600 x 200 pixels with strokes that do not compress to nothing.
QImage stampPicture()
{
    QImage picture(600, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Bands that shift every 20 columns and 25 rows, thinned by a second pattern, ink part
            // of the picture. The picture therefore keeps more than the 2000 bytes the sharing
            // test expects once compressed.
            if ((x / 20 + y / 25) % 3 == 0 && (x * 7 + y * 3) % 11 < 6)
                picture.setPixel(x, y, qRgb(0, (x + y) % 40, 30));
        }
    }
    return picture;
}

// The pictures a PDF stores, masks not counted: pdfimages lists each picture on each page it is
// painted on, with the number of the object that holds it.
int StoredImages(const QString& pdf)
{
    const QStringList rows = test::RunTool(QStringLiteral("pdfimages"), {"-list", pdf}).split(QLatin1Char('\n'));
    QSet<QString> objects;
    for (const QString& row : rows) {
        // In pdfimages -list output, column 0 is the page, column 2 the type, and columns 10 and
        // 11 the object number and generation. The header and rule lines fail the page test, and
        // mask rows fail the type test.
        const QStringList columns = row.simplified().split(QLatin1Char(' '));
        if (columns.size() > 11 && columns[0].toInt() > 0 && columns[2] == QLatin1String("image"))
            objects.insert(columns[10] + QLatin1Char(' ') + columns[11]);
    }
    // Distinct objects are counted rather than rows, so one picture painted on sixty pages counts
    // once.
    return int(objects.size());
}

TEST_F(PrinterDocumentTest, UprightPageStartsAtThePrintableAreasCorner)
{
    PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
    // drawImage takes x, y, width and height in page millimetres. The margins 5 left and 7 top are
    // added, so the square lands at 25 to 35 across and 37 to 52 down the sheet.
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
    // Page point (x, y) lands on the sheet at (97 - y, 7 + x): the square's 30 to 45 in y becomes
    // 52 to 67 across, and its 20 to 30 in x becomes 27 to 37 down.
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
    // measure gives the line's unturned extent: width along the line and height across it. Once
    // the line is turned, width runs down the sheet and height runs across it.
    const TextExtent extent = engine.measure(QStringLiteral("IPAMincho"), 24, QStringLiteral("東京都港区"));
    const QRectF ink = InkBoundsMm(finishAndRender(document), kPxPerMm, kPxPerMm);
    // The line's cell: along the sheet's length from y = 7 + 10, across from x = 97 - 20 leftwards.
    EXPECT_GE(ink.top(), 17 - 0.25);
    EXPECT_LE(ink.bottom(), 17 + extent.width + 0.25);
    // At least 80% of the measured width must carry ink, so the line is neither cut short nor
    // squeezed.
    EXPECT_GT(ink.height(), extent.width * 0.8);
    EXPECT_LE(ink.right(), 77 + 0.25);
    EXPECT_GE(ink.left(), 77 - extent.height - 0.25);
    EXPECT_LT(ink.width(), extent.height);
    // Newlines are removed so the check does not depend on where pdftotext breaks the turned text.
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
    // pageCount counts the trailing empty page, but finish drops it, so the PDF has 2 pages: the
    // empty first page and the one with the square.
    EXPECT_EQ(document.pageCount(), 3);
    const QImage second = finishAndRender(document, 2);
    EXPECT_EQ(test::PdfPageCount(pdf), 2);
    const QRectF ink = InkBoundsMm(second, kPxPerMm, kPxPerMm);
    // The 5 x 5 square drawn at 0, 0 starts at the printable corner, 5 mm from the left and 7 mm
    // from the top.
    EXPECT_NEAR(ink.left(), 5, 0.2);
    EXPECT_NEAR(ink.top(), 7, 0.2);
    // An empty ink box is empty at any scale; the kept empty page must still have the sheet's
    // size.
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
    // The picture's left edge is 10 mm in, plus the 5 mm margin.
    EXPECT_NEAR(ink.left(), 15, 0.2);
}

TEST_F(PrinterDocumentTest, APicturePaintedOnEveryPageIsStoredOnce)
{
    const QImage stamp = stampPicture();
    // Builds a document of the given number of pages, each with the optional stamp and a line
    // naming its page, so a stamped and a plain version differ only by the stamp.
    const auto document = [&](int pages, bool withStamp, const char* stem) {
        PrinterDocument printed(engine, postcardPage(PageOrientation::Portrait));
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                printed.newPage();
            if (withStamp)
                printed.drawImage(QImage(stamp), 20, 30, 50, 50.0 / 3);  // a copy shares the picture
            printed.FontName = QStringLiteral("IPAMincho");
            printed.FontSize = 12;
            printed.CurrentX = 10;
            printed.CurrentY = 80;
            printed.PrintLine(QStringLiteral("山田%1郎").arg(page));
        }
        return finishInto(printed, QString::fromUtf8(stem));
    };
    const QString one = document(1, true, "one");
    const QString onePlain = document(1, false, "oneplain");
    const QString many = document(60, true, "many");
    const QString plain = document(60, false, "plain");
    EXPECT_EQ(StoredImages(one), 1);
    EXPECT_EQ(StoredImages(many), 1);
    EXPECT_EQ(StoredImages(plain), 0);
    // Sixty pages with the stamp are sixty pages without it, one picture and a reference to it
    // on each page.
    const qint64 picture = QFileInfo(one).size() - QFileInfo(onePlain).size();
    EXPECT_GT(picture, 2000);
    EXPECT_LT(QFileInfo(many).size() - QFileInfo(plain).size(), picture + 60 * 100)
        << QFileInfo(many).size() << " " << QFileInfo(plain).size() << " " << picture;
    // Every page refers to it at its place.
    for (int page : {1, 60}) {
        const QImage rendered = test::RenderPdfPage(many, page, {100, 148}, kPxPerMm, dir.filePath(QStringLiteral("p%1").arg(page)));
        // Only the top 70 mm is measured, which leaves out the name line at 80 mm; the stamp then
        // spans 25 to 75 across and starts 37 down.
        const QRectF ink = InkBoundsMm(rendered.copy(0, 0, 100 * kPxPerMm, 70 * kPxPerMm), kPxPerMm, kPxPerMm);
        EXPECT_NEAR(ink.left(), 25, 0.3) << page;
        EXPECT_NEAR(ink.top(), 37, 0.3) << page;
        EXPECT_NEAR(ink.right(), 75, 0.3) << page;
    }

    // Another picture is another image.
    PrinterDocument two(engine, postcardPage(PageOrientation::Portrait));
    // A second, different picture on page 2 must give two stored images: pictures with different
    // contents are not merged.
    two.drawImage(stamp, 0, 0, 10, 10);
    two.newPage();
    two.drawImage(blackSquare(), 0, 0, 10, 10);
    EXPECT_EQ(StoredImages(finishInto(two, QStringLiteral("two"))), 2);
}

TEST_F(PrinterDocumentTest, APictureKeepsItsTransparency)
{
    // White and opaque in its left half, see-through in its right half, over a black square.
    QImage picture(200, 100, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixel(x, y, qRgba(255, 255, 255, 255));
    PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
    for (int page = 1; page <= 2; ++page) {
        if (page > 1)
            document.newPage();
        // Each page draws the black square and then the picture over it, both 20 x 10 mm at 20,
        // 20. The picture's opaque white half hides the square's left half, so ink is left only
        // from 35 to 45 mm across, starting 27 mm down.
        document.drawImage(blackSquare(), 20, 20, 20, 10);
        document.drawImage(picture, 20, 20, 20, 10);
    }
    for (int page : {1, 2}) {
        // finishAndRender calls finish() again on the same document; that must succeed and give
        // the same file.
        const QRectF ink = InkBoundsMm(finishAndRender(document, page), kPxPerMm, kPxPerMm);
        EXPECT_NEAR(ink.left(), 35, 0.3) << page;
        EXPECT_NEAR(ink.right(), 45, 0.3) << page;
        EXPECT_NEAR(ink.top(), 27, 0.3) << page;
    }
}

TEST_F(PrinterDocumentTest, ASharedPieceIsStoredOnceAndANewOneShowsAtOnce)
{
    const auto sender = [](const QString& name) {
        // Returns a drawing function for one sender name. Pages 1 to 3 draw the same piece and
        // share one stored form, and page 4's other name needs a second form.
        return [name](DrawingSurface& s) {
            s.FontName = QStringLiteral("IPAMincho");
            s.FontSize = 10;
            s.CurrentX = 100;
            s.CurrentY = 20;
            s.PrintLine(name);
            s.PrintLine(QStringLiteral("東京都千代田区"));
        };
    };
    PrinterDocument document(engine, postcardPage(PageOrientation::Landscape));
    for (int page = 1; page <= 4; ++page) {
        if (page > 1)
            document.newPage();
        document.drawShared(sender(page < 4 ? QStringLiteral("鈴木一郎") : QStringLiteral("佐藤花子")));
    }
    const QString path = finishInto(document, QStringLiteral("shared"));
    const QByteArray bytes = test::FileBytes(path);
    // Two pieces for four pages: the first stored once for the first three.
    EXPECT_EQ(bytes.count("/Subtype /Form"), 2);
    const auto pageText = [&](int page) {
        // -f and -l limit pdftotext to the one page asked for.
        return test::RunTool(QStringLiteral("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page), "-raw", path, "-"})
            .remove(QLatin1Char('\n'));
    };
    EXPECT_TRUE(pageText(3).contains(QStringLiteral("鈴木一郎"))) << qPrintable(pageText(3));
    EXPECT_TRUE(pageText(3).contains(QStringLiteral("東京都千代田区")));
    EXPECT_TRUE(pageText(4).contains(QStringLiteral("佐藤花子"))) << qPrintable(pageText(4));
    EXPECT_FALSE(pageText(4).contains(QStringLiteral("鈴木一郎")));

    // The piece stands where the page itself would draw it: on the turned page, down the sheet.
    PrinterDocument direct(engine, postcardPage(PageOrientation::Landscape));
    sender(QStringLiteral("鈴木一郎"))(direct);
    const QString directPath = finishInto(direct, QStringLiteral("direct"));
    const QImage shared = test::RenderPdfPage(path, 1, {100, 148}, kPxPerMm, dir.filePath(QStringLiteral("s")));
    const QImage drawn = test::RenderPdfPage(directPath, 1, {100, 148}, kPxPerMm, dir.filePath(QStringLiteral("d")));
    const QRectF sharedInk = InkBoundsMm(shared, kPxPerMm, kPxPerMm);
    ASSERT_FALSE(sharedInk.isEmpty());
    // The ink boxes are compared exactly, so the shared piece must be placed and turned just as
    // direct drawing on the landscape page is.
    EXPECT_EQ(sharedInk, InkBoundsMm(drawn, kPxPerMm, kPxPerMm));
}

TEST_F(PrinterDocumentTest, AGroupsPagesTakeAFewHundredBytesEach)
{
    // Pages of different addressees beside a sender they share, as a group prints them: what a
    // page adds is its content, packed, and its place in the tables.
    const auto group = [&](int pages, const QString& stem) {
        PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                document.newPage();
            // The sender goes through drawShared on every page and the addressee is drawn
            // directly, so each page adds only its own three columns.
            document.drawShared([](DrawingSurface& s) {
                s.FontName = QStringLiteral("@IPAMincho");
                s.FontSize = 10;
                s.CurrentX = 30;
                s.CurrentY = 60;
                s.PrintColumn(QStringLiteral("東京都千代田区千代田一の一"));
                s.PrintColumn(QStringLiteral("鈴木一郎"));
            });
            document.FontName = QStringLiteral("@IPAMincho");
            document.FontSize = 16;
            document.CurrentX = 80;
            document.CurrentY = 20;
            document.PrintColumn(QStringLiteral("東京都港区芝公園%1丁目二番八号").arg(page % 9 + 1));
            document.PrintColumn(QStringLiteral("東京タワー事務所棟%1階").arg(page % 40));
            document.FontSize = 24;
            document.PrintColumn(QStringLiteral("山田%1郎様").arg(page));
        }
        return finishInto(document, stem);
    };
    const QString few = group(100, QStringLiteral("few"));
    const QString many = group(600, QStringLiteral("many"));
    // The 500 pages that many has over few are all that differ between the two files, so the size
    // difference divided by 500 is the cost of one page; the parts every file has cancel out.
    const double perPage = double(QFileInfo(many).size() - QFileInfo(few).size()) / 500;
    EXPECT_LT(perPage, 500) << QFileInfo(few).size() << " " << QFileInfo(many).size();
    EXPECT_EQ(test::PdfPageCount(many), 600);
    // Text on page 600 shows the last page was really drawn and kept.
    EXPECT_TRUE(test::PdfPageText(many, 600).contains(QStringLiteral("郎"))) << qPrintable(test::PdfPageText(many, 600));
}

TEST_F(PrinterDocumentTest, PagesGoToANamelessTemporaryFileAsTheyEnd)
{
    QTemporaryDir temporary;
    // TMPDIR points at a fresh folder, so anything the document leaves there can be listed.
    const test::ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(temporary.path()));
    const auto leftBehind = [&] {
        return QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    {
        PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
        document.FontName = QStringLiteral("IPAMincho");
        document.FontSize = 12;
        // The pages leave memory in blocks as they end, long before the document does.
        int pages = 0;
        // Draws one-line pages until spooledBytes first grows. The 2000-page cap ends the loop
        // even if nothing is ever spooled, and the check below then fails.
        while (document.spooledBytes() == 0 && pages < 2000) {
            document.CurrentX = 10;
            document.CurrentY = 10;
            document.PrintLine(QStringLiteral("東京都港区芝公園%1-2-8").arg(++pages));
            document.newPage();
        }
        EXPECT_LT(pages, 2000);
        const qint64 spooled = document.spooledBytes();
        // The first spill is more than half of PdfSpool::kBlockBytes, so pages must not leave one
        // by one.
        EXPECT_GT(spooled, PdfSpool::kBlockBytes / 2);
        // Twice as many pages again must spool more, so the spool keeps growing past its first
        // block.
        for (int more = 0; more < 2 * pages; ++more) {
            document.PrintLine(QStringLiteral("山田太郎"));
            document.newPage();
        }
        EXPECT_GT(document.spooledBytes(), spooled);
        EXPECT_EQ(leftBehind(), QStringList()) << "the file has no name";
        ASSERT_EQ(document.finish(), std::nullopt);
        // After finish(), pdf() holds exactly the spooled bytes and starts with the PDF header.
        EXPECT_EQ(document.pdf().size(), document.spooledBytes());
        EXPECT_TRUE(document.pdf().readAll().startsWith("%PDF-"));
    }
    // After the document is destroyed, the folder must still be empty.
    EXPECT_EQ(leftBehind(), QStringList());
}

TEST_F(PrinterDocumentTest, AFullTemporaryFolderIsAnErrorWithTheSystemsReason)
{
    QUENBY_FULL_TMPFS(fs);
    ASSERT_TRUE(fs.fill());
    const test::ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(fs.filePath(QStringLiteral("."))));
    PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
    document.drawImage(stampPicture(), 0, 0, 50, 50);
    // finish() must return the bare ENOSPC text as the error and leave only the filler in the
    // folder.
    const std::optional<QString> error = document.finish();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(fs.entries(), QStringList{QStringLiteral("filler")});
}

TEST_F(PrinterDocumentTest, NothingIsDrawnAfterTheEnd)
{
    PrinterDocument document(engine, postcardPage(PageOrientation::Portrait));
    // After the first finish(), drawing, newPage() and a second finish() change nothing: the same
    // bytes and a page count of one.
    ASSERT_EQ(document.finish(), std::nullopt);
    const QByteArray pdf = document.pdf().readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    document.PrintLine(QStringLiteral("東京"));
    document.newPage();
    EXPECT_EQ(document.finish(), std::nullopt);
    EXPECT_EQ(document.pdf().readAll(), pdf);
    EXPECT_EQ(document.pageCount(), 1);
}

}  // namespace
}  // namespace quenby
