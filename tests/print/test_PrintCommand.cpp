/*
 * Tests that PrintCommand and the print job turn the address document into one PDF job on a
 * RecordingPrinter, which keeps each submitted job's PDF bytes. savedJob writes those bytes to the
 * temporary folder so that outside tools can count pages, extract text, read the sheet size and
 * render pages for checking ink. The cases cover copies, the newpage.txt marker at the root, where
 * the postal digits and the stamp land in both writing directions, a square envelope's own size, a
 * refused job, and a group drawn page by page in one job.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "support/FileBytes.h"
#include "support/InkBounds.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "print/PrintCurrentAddress.h"
#include "print/PrintJob.h"
#include "print/PrinterDocument.h"

namespace quenby {
namespace {

class PrintCommandTest : public ::testing::Test, public test::PrintFixture {
protected:
    // Every path below lies in this folder, so a test cannot run without it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The trailing slash lets the print command look for root files such as newpage.txt directly
    // under the temporary folder.
    QString root() const { return dir.path() + QLatin1Char('/'); }

    // The index counts every job the recorder has taken in this test, so callers pass the job
    // count from just before their run.
    QString savedJob(qsizetype index)
    {
        const QString path = dir.filePath(QStringLiteral("job%1.pdf").arg(index));
        QFile file(path);
        // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns
        // a path; a failed open still fails the test.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(printer.jobs().at(index).pdf);
        return path;
    }

    // Copies are passed as text, as the user types them, with one copy by default.
    static PrintChoice autoOne(const QString& copies = QStringLiteral("1"))
    {
        PrintChoice choice;
        choice.paperSettingText = QStringLiteral("000 Auto-1");
        choice.copiesText = copies;
        return choice;
    }

    QTemporaryDir dir;
    RecordingPrinter printer;
};

TEST_F(PrintCommandTest, OneJobWithAPagePerCopy)
{
    const struct {
        const char* copies;
        int pages;
    } cases[] = {{"3", 3}, {"1.5", 2}, {"2.5", 2}, {"1", 1}};
    for (const auto& c : cases) {
        // The recorder keeps jobs across loop passes, so each case checks that exactly one new job
        // was added.
        const qsizetype before = printer.jobs().size();
        ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(QString::fromUtf8(c.copies)), root()), std::nullopt);
        ASSERT_EQ(printer.jobs().size(), before + 1) << c.copies;
        EXPECT_EQ(test::PdfPageCount(savedJob(before)), c.pages) << c.copies;
    }
}

TEST_F(PrintCommandTest, ANewPageFileAtTheRootStartsTheDocumentWithAnEmptyPage)
{
    // An empty file is enough; only its presence at the root counts.
    QFile marker(dir.filePath(QStringLiteral("newpage.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(QStringLiteral("2")), root()), std::nullopt);
    const QString pdf = savedJob(0);
    // Two copies plus the leading empty page give 3 pages.
    ASSERT_EQ(test::PdfPageCount(pdf), 3);
    // Extracts the text of one page only (-f and -l both set to it) and writes it to standard
    // output.
    const auto pageText = [&](int page) {
        return test::RunTool(QStringLiteral("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page), "-raw", pdf, "-"});
    };
    EXPECT_FALSE(pageText(1).contains(QStringLiteral("山田太郎")));
    EXPECT_TRUE(pageText(2).contains(QStringLiteral("山田太郎")));
    EXPECT_TRUE(pageText(3).contains(QStringLiteral("山田太郎")));
}

TEST_F(PrintCommandTest, TheDigitsLandInTheirCellsInBothDirections)
{
    for (const int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        document.selectDirection(direction);
        // The cells where the digits should fall are worked out for the same choice before the job
        // is printed and compared.
        const QList<QRectF> cells = digitCellsOnTheSheet(printer, autoOne());
        const qsizetype index = printer.jobs().size();
        ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(), root()), std::nullopt);
        const QString pdf = savedJob(index);
        // The sheet upright, as the set-up named it (Auto-1 gives the postcard a user-defined
        // size wider than the card, and the offsets take the difference back).
        const QSizeF sheet = test::PdfPageSizeMm(pdf);
        EXPECT_NEAR(sheet.width(), printer.page().paperWidthMm, 0.1);
        EXPECT_NEAR(sheet.height(), printer.page().paperHeightMm, 0.1);
        EXPECT_LT(sheet.width(), sheet.height());
        const QImage page = test::RenderPdfPage(pdf, 1, sheet, 10, dir.filePath(QStringLiteral("page%1").arg(direction)));
        // The last argument is the tolerance in millimetres for ink that falls outside the cells.
        test::ExpectInkInCells(page, 10, cells, 0.5);
    }
}

TEST_F(PrintCommandTest, TheStampPrintsWhereThePreviewShowsItInBothDirections)
{
    // Only the stamp on the page: 10 x 5 mm at 300 dpi, its left half black, so a turn the
    // wrong way round would show.
    document.setCheckS(0, 0);
    document.setCheckS(1, 0);
    document.setDataFolder(dir.path());
    ASSERT_TRUE(test::SaveStampPicture(dir.path(), 5));

    for (const int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        document.selectDirection(direction);
        ASSERT_TRUE(document.placeStamp());
        // 20 mm from the card's left edge and 30 mm from its top.
        document.moveStamp(QPointF(20, 30));
        // The set-up is taken separately only to read the offsets that the run applies to the
        // page.
        const PrintSetupResult setup = PrintCommand::setUp(document, printer, autoOne());
        const qsizetype index = printer.jobs().size();
        ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(), root()), std::nullopt);
        const QString pdf = savedJob(index);
        const QSizeF sheet = test::PdfPageSizeMm(pdf);
        const QImage page = test::RenderPdfPage(pdf, 1, sheet, 10, dir.filePath(QStringLiteral("stamp%1").arg(direction)));
        const QRectF ink = test::InkBoundsMm(page, 10, 10);
        const PrinterPage& printerPage = printer.page();
        const PrintOffsets& o = setup.offsets;
        QRectF expected;
        // Upright: the stamp sits at the card position plus the left and top margins and the
        // set-up offsets.
        if (direction == 1) {
            expected = QRectF(printerPage.margins.left + 20 + o.OffsetLeftMm, printerPage.margins.top + 30 + o.OffsetTopMm, 5, 5);
        } else {
            // The turned page: its x runs down the sheet and its y leftwards from the right
            // margin; the stamp's left, black half lies furthest along y.
            const double right = sheet.width() - printerPage.margins.right;
            // With zero offsets, the left edge of the ink is right - 70 - 10 = right - 80 mm,
            // because the black half is the end of the stamp furthest along the turned y.
            expected = QRectF(right - (100 - 20 - 10 + o.OffsetLeftMm) - 10, printerPage.margins.top + 30 + o.OffsetTopMm, 5, 5);
        }
        EXPECT_NEAR(ink.left(), expected.left(), 0.3);
        EXPECT_NEAR(ink.top(), expected.top(), 0.3);
        // Only the stamp's black half makes ink, so the box is 5 by 5 mm rather than 10 by 5.
        EXPECT_NEAR(ink.width(), 5, 0.3);
        EXPECT_NEAR(ink.height(), 5, 0.3);
    }

    // A stamp taken away is not printed.
    document.hideStamp();
    const qsizetype index = printer.jobs().size();
    ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(), root()), std::nullopt);
    const QString pdf = savedJob(index);
    const QImage page = test::RenderPdfPage(pdf, 1, test::PdfPageSizeMm(pdf), 10, dir.filePath(QStringLiteral("nostamp")));
    // With both text blocks unticked and the stamp hidden, the page holds no ink at all.
    EXPECT_TRUE(test::InkBoundsMm(page, 10, 10).isEmpty());
}

TEST_F(PrintCommandTest, TheSquareEnvelopeIsLaidOutAsA4AndKeepsItsOwnSize)
{
    document.setPaper(PaperCatalogue::kSquareEnvelope2);
    const PrintSetupResult setup = PrintCommand::setUp(document, printer, autoOne());
    // The set-up lays the envelope out on an A4 sheet...
    EXPECT_EQ(setup.paperWidthMm, 210);
    EXPECT_EQ(setup.paperHeightMm, 297);
    ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(), root()), std::nullopt);
    // ...but the run must leave the document's own 240 x 332 mm paper untouched.
    EXPECT_EQ(document.PaperWidthMm(), 240);
    EXPECT_EQ(document.PaperHeightMm(), 332);
}

TEST_F(PrintCommandTest, AJobThePrinterRefusesIsAnErrorNamingThePrinter)
{
    // The recorder refuses every submission with this error; the command must pass on both the
    // printer name and the reason.
    printer.failSubmissions(Error{Error::What::PrintRefused, QStringLiteral("Recorder"), QStringLiteral("queue stopped")});
    const auto error = PrintCommand::run(document, printer, engine, autoOne(), root());
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->message().contains(QStringLiteral("Recorder")));
    EXPECT_TRUE(error->message().contains(QStringLiteral("queue stopped")));
    // A refused job is not recorded.
    EXPECT_TRUE(printer.jobs().isEmpty());
}

// A group printed as the batch prints it: one set-up, each entry loaded and drawn on its own page
// of one document, the preview held still.
TEST_F(PrintCommandTest, AGroupStoresItsSenderOnceAndAChangedSenderShowsOnTheNextPage)
{
    const QStringList names{QStringLiteral("一郎"), QStringLiteral("二郎"), QStringLiteral("三郎"), QStringLiteral("四郎")};
    const std::array<QString, 2> honorifics{QStringLiteral("様"), QStringLiteral("様")};
    for (const int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        document.selectDirection(direction);
        document.setSizeClass(1);
        document.setText2(3, QStringLiteral("佐藤花子"));
        // One set-up serves every entry, as in a batch.
        const PrintSetupResult setup = PrintCommand::setUp(document, printer, autoOne());
        PrintJob job(printer, engine);
        PrinterDocument& page = job.begin();
        {
            // The pause is held while entries are loaded one after another, so the preview does
            // not follow each change.
            const AddressDocument::PreviewPause pause(document);
            for (int n = 0; n < names.size(); ++n) {
                // A new page comes before each entry except the first, so four entries give four
                // pages.
                if (n > 0)
                    page.newPage();
                // The last entry comes after the sender was changed.
                if (n == 3)
                    document.setText2(3, QStringLiteral("鈴木一郎"));
                document.loadAddressee({QStringLiteral("123-4567"), QStringLiteral("東京都港区芝公園"), QString(), QString(),
                                        QStringLiteral("山田") + names[n], QString()},
                                       honorifics);
                PrintCurrentAddress(page, document, setup, 1);
            }
        }
        ASSERT_EQ(job.end(), std::nullopt);
        const QString pdf = savedJob(printer.jobs().size() - 1);
        ASSERT_EQ(test::PdfPageCount(pdf), 4);
        // One sender for the first three pages, another for the last.
        EXPECT_EQ(test::FileBytes(pdf).count("/Subtype /Form"), 2);
        for (int n = 0; n < names.size(); ++n) {
            const QString text = test::RunTool(QStringLiteral("pdftotext"), {"-f", QString::number(n + 1), "-l",
                                                                             QString::number(n + 1), "-raw", pdf, "-"})
                                     .remove(QLatin1Char('\n'));
            EXPECT_TRUE(text.contains(QStringLiteral("山田") + names[n])) << n << qPrintable(text);
            EXPECT_EQ(text.contains(QStringLiteral("佐藤花子")), n < 3) << n << qPrintable(text);
            EXPECT_EQ(text.contains(QStringLiteral("鈴木一郎")), n == 3) << n << qPrintable(text);
        }
    }
}

}  // namespace
}  // namespace quenby
