/*
 * Tests PdfPage by writing real PDF files into a temporary folder and reading them back with the
 * pdftotext, pdfinfo and pdftoppm tools. Each test opens the page, sets the public fields that
 * describe the next text or stroke, draws, and calls finish. The file appears at its path only at
 * finish. Rasters go through InkBoundsMm, which turns ink into millimetre bounds. A death test
 * checks that finish without open stops the program.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "layout/PdfPage.h"
#include "platform/text/PangoTextEngine.h"
#include "support/InkBounds.h"

using namespace quenby;
using quenby::test::InkBoundsMm;

namespace {

// Returns the tool's standard output. On a 30 second timeout or a non-zero exit it returns the
// tool's name and standard error in angle brackets instead, so the contains checks below fail and
// print that text.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Page n of a PDF, 100 x 148 mm, as an image at 4 pixels per millimetre.
QImage renderPage(const QString& pdf, int page, const QString& folder)
{
    // -singlefile drops the page number suffix, so the image lands at the stem plus .png. The
    // fixed 400 x 592 pixel scale gives 4 px per mm only for a 100 x 148 mm page; a page of
    // another size would be stretched.
    const QString stem = folder + QStringLiteral("/page");
    run(QStringLiteral("pdftoppm"), {"-scale-to-x", "400", "-scale-to-y", "592", "-f", QString::number(page), "-l",
                                      QString::number(page), "-singlefile", "-png", pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

class PdfPageTest : public ::testing::Test {
protected:
    // The engine is declared before the page, so it is built first and can be handed to the page's
    // constructor; destruction runs in reverse, so the page goes before the temporary folder.
    PdfPageTest() : page(engine) {}
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    PangoTextEngine engine;
    PdfPage page;
};

TEST_F(PdfPageTest, KeepsItsTextAndPageSizesAndPutsTheTextWherePlaced)
{
    ASSERT_TRUE(dir.isValid());
    const QString pdf = path("job.pdf");
    ASSERT_EQ(page.open(pdf, 100, 148), std::nullopt);
    page.FontName = QStringLiteral("IPAMincho");
    page.FontSize = 20;
    page.CurrentX = 10;
    page.CurrentY = 20;
    page.PrintLine(QStringLiteral("東京都港区"));
    page.setPageSize(148, 100);  // from the next page on
    page.newPage();
    page.FontName = QStringLiteral("@IPAMincho");
    page.CurrentX = 90;
    page.CurrentY = 5;
    page.PrintColumn(QStringLiteral("山田太郎ー様"));
    EXPECT_FALSE(QFile::exists(pdf));  // nothing in the path's place before the end
    ASSERT_EQ(page.finish(), std::nullopt);
    ASSERT_TRUE(QFile::exists(pdf));

    // The line and the column come back in order, the column as a line of its own.
    const QString text = run(QStringLiteral("pdftotext"), {"-raw", pdf, "-"}).remove(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("東京都港区"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("山田太郎ー様"))) << qPrintable(text);
    const QString info = run(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "2", pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2"))) << qPrintable(info);
    // 100 x 148 mm at 72 / 25.4 points per mm is 283.465 x 419.528 points; page 2 has the sides
    // swapped by setPageSize.
    EXPECT_TRUE(info.contains(QStringLiteral("283.465 x 419.528 pts"))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QStringLiteral("419.528 x 283.465 pts"))) << qPrintable(info);

    const QImage first = renderPage(pdf, 1, dir.path());
    ASSERT_EQ(first.size(), QSize(400, 592));
    // At 4 px per mm the 0.25 mm margins below allow one pixel of rounding; the width check keeps
    // a nearly empty render from passing.
    const QRectF ink = InkBoundsMm(first, 4, 4);
    const TextExtent extent = engine.measure("IPAMincho", 20, QStringLiteral("東京都港区"));
    EXPECT_GE(ink.left(), 10 - 0.25);
    EXPECT_GE(ink.top(), 20 - 0.25);
    EXPECT_LE(ink.right(), 10 + extent.width + 0.25);
    EXPECT_LE(ink.bottom(), 20 + extent.height + 0.25);
    EXPECT_GT(ink.width(), extent.width * 0.8);
}

TEST_F(PdfPageTest, TheOriginMovesEverythingDrawn)
{
    ASSERT_TRUE(dir.isValid());
    const QString pdf = path("origin.pdf");
    ASSERT_EQ(page.open(pdf, 100, 148), std::nullopt);
    page.setOrigin(5, 7);
    QImage square(10, 10, QImage::Format_RGB32);
    square.fill(Qt::black);
    // The 10 x 15 mm image at (20, 30) plus the origin (5, 7) should ink 25 to 35 across and 37 to
    // 52 down.
    page.drawImage(square, 20, 30, 10, 15);
    ASSERT_EQ(page.finish(), std::nullopt);

    const QRectF ink = InkBoundsMm(renderPage(pdf, 1, dir.path()), 4, 4);
    EXPECT_NEAR(ink.left(), 25, 0.3);
    EXPECT_NEAR(ink.top(), 37, 0.3);
    EXPECT_NEAR(ink.right(), 35, 0.3);
    EXPECT_NEAR(ink.bottom(), 52, 0.3);
}

TEST_F(PdfPageTest, ALineRunsBetweenItsEndsAsWideAsTold)
{
    ASSERT_TRUE(dir.isValid());
    const QString pdf = path("line.pdf");
    ASSERT_EQ(page.open(pdf, 100, 148), std::nullopt);
    page.setOrigin(5, 7);
    page.LineWidthMm = 1;
    page.Line(20, 30, 60, 30);
    ASSERT_EQ(page.finish(), std::nullopt);

    // Square ends: the ink stops at the line's ends; half the width either side of it.
    const QRectF ink = InkBoundsMm(renderPage(pdf, 1, dir.path()), 4, 4);
    // From (20, 30) to (60, 30) shifted by (5, 7): x from 25 to 65, and y 37 plus or minus 0.5 for
    // the 1 mm width.
    EXPECT_NEAR(ink.left(), 25, 0.3);
    EXPECT_NEAR(ink.right(), 65, 0.3);
    EXPECT_NEAR(ink.top(), 36.5, 0.3);
    EXPECT_NEAR(ink.bottom(), 37.5, 0.3);
}

TEST_F(PdfPageTest, APathThatCannotBeWrittenGivesAnErrorText)
{
    ASSERT_TRUE(dir.isValid());
    const std::optional<QString> error = page.open(path("no such folder/job.pdf"), 100, 148);
    ASSERT_TRUE(error.has_value());
    // The reason as the system gives it; the caller names the file in its own message.
    EXPECT_FALSE(error->isEmpty());
    EXPECT_FALSE(page.isOpen());
    page.PrintLine(QStringLiteral("東京"));  // draws nothing, and does not crash
}

TEST_F(PdfPageTest, ADocumentNeverFinishedLeavesTheOldFileAlone)
{
    ASSERT_TRUE(dir.isValid());
    const QString pdf = path("kept.pdf");
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    {
        // Destroyed at the closing brace without finish: the old file must keep its bytes and no
        // other file may be left in the folder.
        PdfPage abandoned(engine);
        ASSERT_EQ(abandoned.open(pdf, 100, 148), std::nullopt);
        abandoned.PrintLine(QStringLiteral("東京"));
    }
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.pdf"});
}

}  // namespace

// Assertions are compiled into the tests' build: one that fails stops the program.
TEST(Assertions, AFailedAssertionAborts)
{
    // The threadsafe style re-runs the test binary for the death test instead of only forking the
    // current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PangoTextEngine engine;
    PdfPage page(engine);
    EXPECT_DEATH((void)page.finish(), "a document was opened");
}
