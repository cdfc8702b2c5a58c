/*
 * Checks a print job against a RecordingPrinter, which keeps each submitted job so its title, page
 * settings and PDF bytes can be read back. A job is begun, pages are drawn into the document that
 * begin() hands back, and only end() submits them, as one job; endToFile() writes the same PDF to
 * a path instead. The failure tests cover a refused submission, no printer, a missing folder, a
 * full disk, a file size limit and a full temporary folder. After each failure no job may reach
 * the printer, and no new or half-written file may be left. The last test shows how the text of
 * the copies box becomes a count.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include "platform/text/PangoTextEngine.h"
#include "print/PrintCopies.h"
#include "print/PrintJob.h"
#include "support/PdfTools.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingPrinter.h"
#include "support/ScopedEnvironment.h"
#include "support/TinyTmpfs.h"

namespace quenby {
namespace {

class PrintJobTest : public ::testing::Test {
protected:
    // A failed temporary folder stops the test here, before any path is built from it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Copies a job's PDF bytes into a file in the test folder, because the PDF tools read paths,
    // and returns that path.
    QString saved(const QByteArray& pdf, const char* name)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        return path;
    }

    // Puts one known line on the page at 10, 10 in a font the text engine must have, so pdftotext
    // can count one name per page.
    static void drawAddress(PrinterDocument& page)
    {
        page.FontName = QStringLiteral("IPAMincho");
        page.FontSize = 14;
        page.CurrentX = 10;
        page.CurrentY = 10;
        page.PrintLine(QStringLiteral("山田太郎"));
    }

    QTemporaryDir dir;
    PangoTextEngine engine;
    // Receives the setup calls and submissions, and keeps every job so jobs() can return them in
    // order.
    RecordingPrinter printer;
};

TEST_F(PrintJobTest, ThreeCopiesAreThreePagesOfOneJob)
{
    // Paper 43, chosen next, must be among the papers given here, or setPaperNumber would return
    // false and stop the test.
    printer.addPrinter(QStringLiteral("Recorder"), {RecordingPrinter::a4(), RecordingPrinter::postcard()});
    ASSERT_TRUE(printer.setPaperNumber(43));
    printer.setOrientation(PageOrientation::Landscape);

    PrintJob job(printer, engine);
    int drawn = 0;
    // All three copies go into the one document begun here, so they must come out as three pages
    // of a single job rather than three jobs.
    DrawCopies(job.begin(), 3, [&](PrinterDocument& page) {
        ++drawn;
        EXPECT_EQ(page.pageCount(), drawn);  // a new page before every copy but the first
        drawAddress(page);
    });
    EXPECT_TRUE(printer.jobs().isEmpty());  // nothing leaves before the end
    // end() submits the whole document at once and returns no error on success; after that the job
    // is no longer open.
    ASSERT_EQ(job.end(), std::nullopt);
    EXPECT_FALSE(job.isOpen());

    ASSERT_EQ(printer.jobs().size(), 1);
    const RecordingPrinter::Job& sent = printer.jobs().first();
    // The fixed PrintJob::kTitle names the job, and the paper and orientation chosen on the
    // printer travel with it.
    EXPECT_EQ(sent.title, PrintJob::kTitle);
    EXPECT_EQ(sent.page.paperNumber, 43);
    EXPECT_EQ(sent.page.orientation, PageOrientation::Landscape);
    const QString pdf = saved(sent.pdf, "job.pdf");
    EXPECT_EQ(test::PdfPageCount(pdf), 3);
    // Although the orientation is landscape, the third page is still the upright 100 x 148 mm
    // sheet: the page is turned onto the sheet, and the sheet keeps its size.
    const QSizeF size = test::PdfPageSizeMm(pdf, 3);
    EXPECT_NEAR(size.width(), 100, 0.01);
    EXPECT_NEAR(size.height(), 148, 0.01);
    // With -raw and "-", pdftotext prints the text in content order to standard output; the name
    // must appear once for each copy.
    const QString text = test::RunTool(QStringLiteral("pdftotext"), {"-raw", pdf, "-"});
    EXPECT_EQ(text.count(QStringLiteral("山田太郎")), 3) << qPrintable(text);
}

// Both ways out of a job, abort() and destruction without end(), must leave the printer's list of
// jobs empty.
TEST_F(PrintJobTest, AnAbortedOrUnendedJobSendsNothing)
{
    {
        PrintJob job(printer, engine);
        drawAddress(job.begin());
        job.abort();
        EXPECT_FALSE(job.isOpen());
    }
    {
        PrintJob job(printer, engine);
        drawAddress(job.begin());
    }
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST_F(PrintJobTest, ARefusedJobComesBackWithThePrinterAndTheReason)
{
    // The recorder fails submissions with this error, so end() must hand it back, printer name and
    // reason included, rather than report success.
    printer.failSubmissions({Error::What::PrintRefused, QStringLiteral("Recorder"),
                             QStringLiteral("Destination \"Recorder\" is not accepting jobs.")});
    PrintJob job(printer, engine);
    drawAddress(job.begin());
    const std::optional<Error> error = job.end();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->what, Error::What::PrintRefused);
    EXPECT_TRUE(error->message().contains(QStringLiteral("Recorder")));
    EXPECT_TRUE(error->message().contains(QStringLiteral("not accepting jobs")));
}

TEST_F(PrintJobTest, NoPrinterInstalledIsAnErrorNotASilentSuccess)
{
    // With no printer left, begin() still gives a page that can be drawn on, but end() must fail
    // with the no-printer message.
    printer.removeAllPrinters();
    PrintJob job(printer, engine);
    drawAddress(job.begin());  // the page falls back to A4, so drawing is safe
    const std::optional<Error> error = job.end();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message(), QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません"));
}

TEST_F(PrintJobTest, WrittenToAFileInsteadOfSent)
{
    // No paper is chosen on this printer, so the file gets the fallback page size, 210 x 297 mm,
    // which is checked below.
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    PrintJob job(printer, engine);
    drawAddress(job.begin());
    // document() reaches the same document that begin() returned, so pages can be added after
    // begin().
    job.document()->newPage();
    drawAddress(*job.document());
    ASSERT_EQ(job.endToFile(path), std::nullopt);
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_EQ(test::PdfPageCount(path), 2);
    const QSizeF size = test::PdfPageSizeMm(path);
    EXPECT_NEAR(size.width(), 210, 0.01);
    EXPECT_NEAR(size.height(), 297, 0.01);

    PrintJob second(printer, engine);
    drawAddress(second.begin());
    // This path sits in a folder that does not exist: the write must fail as WriteFile, name the
    // path and create nothing.
    const QString nowhere = dir.filePath(QStringLiteral("no such folder/out.pdf"));
    const std::optional<Error> error = second.endToFile(nowhere);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->what, Error::What::WriteFile);
    EXPECT_TRUE(error->message().contains(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A file that cannot be written whole leaves the earlier file as it was and names the file
// with the system's reason.
TEST_F(PrintJobTest, AFullDiskKeepsTheEarlierFile)
{
    // fill() takes up the remaining room with a file named filler, as the entry check at the end
    // shows, so writing the new PDF runs out of space with ENOSPC.
    QUENBY_FULL_TMPFS(fs);
    const QString path = fs.filePath(QStringLiteral("out.pdf"));
    const QByteArray old = QByteArray("%PDF-1.4 the earlier print\n").repeated(20);
    test::WriteFileBytes(path, old);
    ASSERT_TRUE(fs.fill());

    PrintJob job(printer, engine);
    drawAddress(job.begin());
    const std::optional<Error> error = job.endToFile(path);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->what, Error::What::WriteFile);
    EXPECT_TRUE(error->message().contains(path)) << qPrintable(error->message());
    EXPECT_TRUE(error->message().contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << qPrintable(error->message());
    // The earlier bytes must be untouched and nothing may be left beside them, so the file may
    // only be replaced once the new one has been written whole.
    EXPECT_EQ(test::FileBytes(path), old);
    EXPECT_EQ(fs.entries(), QStringList({"filler", "out.pdf"}));
}

TEST_F(PrintJobTest, AFileSizeLimitKeepsTheEarlierFile)
{
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    const QByteArray old("%PDF-1.4 the earlier print\n");
    test::WriteFileBytes(path, old);
    std::optional<Error> error;
    {
        PrintJob job(printer, engine);
        drawAddress(job.begin());
        // The limit is an object in this block, so it covers only the endToFile call: the drawing
        // is already done, and only writing the 1024-byte file can fail, with EFBIG.
        test::FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        error = job.endToFile(path);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->message().contains(path)) << qPrintable(error->message());
    EXPECT_TRUE(error->message().contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << qPrintable(error->message());
    EXPECT_EQ(test::FileBytes(path), old);
    // QDir::Hidden is added so that a leftover dot-named temporary file would also show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.pdf"}));
}

// The pages wait in the temporary folder: when it is full the job fails with the system's
// reason, and nothing reaches the printer or the file.
TEST_F(PrintJobTest, AFullTemporaryFolderSendsNothing)
{
    QUENBY_FULL_TMPFS(fs);
    ASSERT_TRUE(fs.fill());
    // For the rest of the test, TMPDIR points at the full file system. Both endings must then fail
    // with the ENOSPC text: end() as PrintFailed and endToFile() as WriteFile.
    const test::ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(fs.filePath(QStringLiteral("."))));
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    for (const bool toFile : {false, true}) {
        PrintJob job(printer, engine);
        DrawCopies(job.begin(), 3, [&](PrinterDocument& page) { drawAddress(page); });
        const std::optional<Error> error = toFile ? job.endToFile(path) : job.end();
        ASSERT_TRUE(error.has_value()) << toFile;
        EXPECT_EQ(error->what, toFile ? Error::What::WriteFile : Error::What::PrintFailed);
        EXPECT_TRUE(error->message().contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << qPrintable(error->message());
    }
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // Only the filler is left, so neither failed job leaves anything of its own in the temporary
    // folder.
    EXPECT_EQ(fs.entries(), QStringList{QStringLiteral("filler")});
}

// CopiesOfText rounds half to even (1.5 to 2, 2.5 to 2, 3.5 to 4). Zero, negatives, empty text and
// non-numbers give 1, and large or overflowing numbers such as 9e9 and 1e400 give kMostCopies.
TEST(PrintCopies, CopiesOfTheCopiesBox)
{
    const struct {
        const char* text;
        int copies;
    } cases[] = {{"1", 1}, {"3", 3}, {"1.5", 2}, {"2.5", 2}, {"3.5", 4}, {"0", 1}, {"", 1},
                 {"-4", 1}, {"abc", 1}, {"999", 999}, {"9e9", kMostCopies}, {"1e400", kMostCopies}};
    for (const auto& c : cases)
        EXPECT_EQ(CopiesOfText(QString::fromUtf8(c.text)), c.copies) << c.text;
}

}  // namespace
}  // namespace quenby
