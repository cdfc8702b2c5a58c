/*
 * Checks CupsPrinterService against a private CUPS server whose queue writes PDFs through
 * cups-pdf. The checks cover listing queues and media, answers asked ahead, setting paper and
 * orientation, where the drawn ink lands on the rendered page, and the errors a rejecting,
 * removed, missing, killed or paused server gives. The fixture starts one server for the whole
 * suite and skips each test when PrivateCups names a reason it cannot run. A print is always
 * job.begin(), then drawing, then job.end(), which returns an Error only on failure. The tests
 * outside the fixture start their own server, so they can stop, signal or empty it without
 * touching the shared one.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <csignal>
#include <cups/ipp.h>
#include <memory>

#include "platform/printing/CupsPrinterService.h"
#include "platform/printing/PaperNumbers.h"
#include "platform/text/PangoTextEngine.h"
#include "print/PrintCommand.h"
#include "print/PrintJob.h"
#include "print/PrintSetup.h"
#include "support/InkBounds.h"
#include "support/PdfTools.h"
#include "support/PrivateCups.h"

namespace quenby {
namespace {

using test::InkBoundsMm;
using test::PrivateCups;

// Pixels per millimetre of the rendered PDF, so the 0.5 mm tolerance below is 4 pixels.
constexpr int kPxPerMm = 8;
// How far from where it was drawn the ink may land on paper.
constexpr double kInkToleranceMm = 0.5;

// The tests draw this square into a 10 x 15 mm box at x 20, y 30, so the ink spans x 20 to 30 and
// y 30 to 45 on the page.
QImage blackSquare()
{
    QImage square(10, 10, QImage::Format_RGB32);
    square.fill(Qt::black);
    return square;
}

// One private server for the suite: starting cupsd costs about a second.
class CupsPrinterServiceTest : public ::testing::Test {
protected:
    // When the environment lacks what PrivateCups needs, no server is made. A start failure is
    // kept so that each test's SetUp can report it.
    static void SetUpTestSuite()
    {
        if (!PrivateCups::missingReason().isEmpty())
            return;
        s_cups = new PrivateCups;
        s_startError = s_cups->start();
    }
    // Deleting a null pointer does nothing, so this also holds when the suite never started a
    // server.
    static void TearDownTestSuite()
    {
        delete s_cups;
        s_cups = nullptr;
    }
    // The skip comes first, so a missing tool gives a skipped test and not a failed one.
    void SetUp() override
    {
        if (const QString reason = PrivateCups::missingReason(); !reason.isEmpty())
            GTEST_SKIP() << qPrintable(reason);
        ASSERT_TRUE(s_startError.isEmpty()) << qPrintable(s_startError);
        ASSERT_TRUE(dir.isValid());
    }

    // The PDF cups-pdf wrote for the job just sent, rendered at kPxPerMm.
    QImage printedPage(QSizeF expectedSheetMm, int jobsSoFar)
    {
        // jobsSoFar counts every job the suite has sent, because the shared server keeps all its
        // outputs. Fewer outputs than that means this job produced no PDF.
        const QStringList outputs = s_cups->waitForOutput(jobsSoFar);
        if (outputs.size() < jobsSoFar) {
            ADD_FAILURE() << "cups-pdf wrote nothing: " << qPrintable(s_cups->errorLogTail());
            return {};
        }
        // The newest output is the one for the job just sent.
        const QString pdf = outputs.last();
        const QSizeF size = test::PdfPageSizeMm(pdf);
        // cups-pdf gives the page size in whole points at most 0.35 mm off.
        EXPECT_NEAR(size.width(), expectedSheetMm.width(), 0.36);
        EXPECT_NEAR(size.height(), expectedSheetMm.height(), 0.36);
        EXPECT_EQ(test::PdfPageCount(pdf), 1);
        // A file name numbered by the job keeps each render from overwriting an earlier one.
        return test::RenderPdfPage(pdf, 1, size, kPxPerMm, dir.filePath(QStringLiteral("printed%1").arg(jobsSoFar)));
    }

    // Shared by every test of the suite. s_jobs counts the jobs sent so far, so it must be raised
    // once for each print whose output is read.
    static inline PrivateCups* s_cups = nullptr;
    static inline QString s_startError;
    static inline int s_jobs = 0;
    QTemporaryDir dir;
    PangoTextEngine engine;
    CupsPrinterService service;
};

TEST_F(CupsPrinterServiceTest, ListsTheQueueAsTheCurrentPrinter)
{
    const PrinterList list = service.printers();
    EXPECT_FALSE(list.error.has_value());
    EXPECT_EQ(list.names, QStringList{PrivateCups::kQueue});
    EXPECT_EQ(list.defaultName, PrivateCups::kQueue);
    EXPECT_EQ(service.currentPrinter(), PrivateCups::kQueue);
    // The queue's default medium, A4, upright.
    const PrinterPage page = service.page();
    // 9 is the number the service gives A4, as the media test below also expects.
    EXPECT_EQ(page.paperNumber, 9);
    EXPECT_NEAR(page.paperWidthMm, 210, 0.2);
    EXPECT_EQ(page.orientation, PageOrientation::Portrait);
}

TEST_F(CupsPrinterServiceTest, TheDriversMediaWithNumbersAndNames)
{
    const PrinterPapers result = service.papers(PrivateCups::kQueue);
    ASSERT_FALSE(result.error.has_value()) << qPrintable(result.error->reason);
    // More than 40 media show that the driver's full list was read.
    ASSERT_GT(result.papers.size(), 40);
    QSet<int> numbers;
    int a3 = -1, a4 = -1;
    for (int i = 0; i < result.papers.size(); ++i) {
        const PrinterPaper& paper = result.papers[i];
        SCOPED_TRACE(qPrintable(paper.media));
        // Entries starting custom_min_ or custom_max_ are the bounds of the custom size range, not
        // sizes one can pick, so they must not be listed.
        EXPECT_FALSE(paper.media.startsWith(QStringLiteral("custom_min_")) || paper.media.startsWith(QStringLiteral("custom_max_")));
        EXPECT_FALSE(paper.name.isEmpty());
        EXPECT_NE(paper.name, paper.media);  // the print system's words for people
        EXPECT_GT(paper.widthMm, 0);
        EXPECT_NE(paper.number, PaperNumbers::kUserDefined);
        numbers.insert(paper.number);
        if (paper.media == QStringLiteral("iso_a3_297x420mm"))
            a3 = i;
        if (paper.media == QStringLiteral("iso_a4_210x297mm")) {
            a4 = i;
            EXPECT_EQ(paper.name, QStringLiteral("A4"));
            EXPECT_EQ(paper.number, 9);
            EXPECT_NEAR(paper.widthMm, 210, 0.2);
            EXPECT_NEAR(paper.heightMm, 297, 0.2);
        }
        // The driver's A5 is 0.5 mm off the standard; its size still names it.
        if (paper.media.startsWith(QStringLiteral("custom_148.52x209.9mm"))) {
            EXPECT_EQ(paper.number, 11);
            EXPECT_EQ(paper.name, QStringLiteral("A5"));
        }
        // A sheet with a PWG standard's name is never called by its bare size.
        if (!paper.media.startsWith(QStringLiteral("custom_"))) {
            EXPECT_FALSE(paper.name.contains(QStringLiteral(" x "))) << qPrintable(paper.name);
        }
        // This driver has no 100 x 148 mm postcard.
        EXPECT_FALSE(qRound(paper.widthMm * 10) == 1000 && qRound(paper.heightMm * 10) == 1480);
    }
    // Every listed paper has a number of its own: the set is as large as the list.
    EXPECT_EQ(numbers.size(), result.papers.size());
    // The driver's order, not the media database's order by size.
    ASSERT_GE(a4, 0);
    // A3 directly before A4 is the driver's order.
    EXPECT_EQ(a3 + 1, a4);
}

// A service that asked ahead must give the same list, current printer, page and papers as one that
// asks on each call. This holds for the default queue, a second queue, an unknown name and an
// empty name.
TEST_F(CupsPrinterServiceTest, AnswersAskedAheadAreTheOnesAskedThen)
{
    const QString second = QStringLiteral("Second");
    ASSERT_EQ(s_cups->addQueue(second), QString());
    for (const QString& asked : {PrivateCups::kQueue, second, QStringLiteral("Nowhere"), QString()}) {
        SCOPED_TRACE(qPrintable(asked));
        CupsPrinterService ahead, then;
        ahead.askAhead(asked);
        const PrinterList list = ahead.printers();
        EXPECT_FALSE(list.error.has_value());
        EXPECT_EQ(list.names, then.printers().names);
        EXPECT_EQ(ahead.currentPrinter(), then.currentPrinter());
        // With an empty name the default from the list is selected instead.
        const QString name = asked.isEmpty() ? list.defaultName : asked;
        EXPECT_EQ(ahead.setCurrentPrinter(name), then.setCurrentPrinter(name));
        const PrinterPage a = ahead.page(), b = then.page();
        EXPECT_EQ(a.printer, b.printer);
        EXPECT_EQ(a.media, b.media);
        EXPECT_EQ(a.paperNumber, b.paperNumber);
        EXPECT_EQ(ahead.currentPapers().papers.size(), then.currentPapers().papers.size());
    }
    // A page changed after the answers came is read anew when the printer is made current again.
    CupsPrinterService service;
    service.askAhead(PrivateCups::kQueue);
    ASSERT_TRUE(service.setPaperNumber(11));
    ASSERT_TRUE(service.setCurrentPrinter(PrivateCups::kQueue));
    // 9 is the queue's default A4, so selecting the printer again dropped the A5 set just before.
    EXPECT_EQ(service.page().paperNumber, 9);
    // Gone before the answers came.
    CupsPrinterService().askAhead(second);
    // Removing the second queue leaves the shared server with its one queue for the later tests.
    ASSERT_EQ(s_cups->removeQueue(second), QString());
}

TEST_F(CupsPrinterServiceTest, TheDefaultAskedAheadIsTheServersDefaultNotTheFirstListed)
{
    const QString second = QStringLiteral("Second");
    ASSERT_EQ(s_cups->addQueue(second), QString());
    // lpadmin -d makes the second queue the server's default.
    ASSERT_EQ(s_cups->runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), second}), QString());
    {
        CupsPrinterService ahead;
        ahead.askAhead(QString());
        EXPECT_EQ(ahead.currentPrinter(), second);
        EXPECT_TRUE(ahead.setCurrentPrinter(second));
        EXPECT_EQ(ahead.page().printer, second);
        EXPECT_FALSE(ahead.currentPapers().papers.isEmpty());
        EXPECT_EQ(ahead.printers().defaultName, second);
    }
    // Without a default queue the first listed one is current, as without asking ahead.
    ASSERT_EQ(s_cups->removeQueue(second), QString());
    CupsPrinterService ahead, then;
    ahead.askAhead(QString());
    EXPECT_EQ(ahead.currentPrinter(), then.currentPrinter());
    EXPECT_EQ(ahead.currentPrinter(), PrivateCups::kQueue);
    // The original queue becomes the default again, because later tests in the suite expect it.
    ASSERT_EQ(s_cups->runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), PrivateCups::kQueue}), QString());
}

TEST_F(CupsPrinterServiceTest, APostcardOnAUserDefinedSizeLandsWhereDrawn)
{
    ASSERT_TRUE(service.setUserPaperSize(PaperUnits(100), PaperUnits(148)));
    const PrinterPage page = service.page();
    EXPECT_EQ(page.paperNumber, 256);
    EXPECT_EQ(page.paperWidthMm, 100);
    EXPECT_EQ(page.paperHeightMm, 148);
    // The name is built from the size in millimetres: 100 and 148 give "Custom.100x148mm".
    EXPECT_EQ(CupsPrinterService::customPageSize(page.paperWidthMm, page.paperHeightMm), QStringLiteral("Custom.100x148mm"));

    PrintJob job(service, engine);
    PrinterDocument& document = job.begin();
    document.drawImage(blackSquare(), 20, 30, 10, 15);
    const std::optional<Error> error = job.end();
    ASSERT_FALSE(error.has_value()) << qPrintable(error->message());

    // s_jobs is raised before the call, so printedPage waits for this job's output as well.
    const QRectF ink = InkBoundsMm(printedPage({100, 148}, ++s_jobs), kPxPerMm, kPxPerMm);
    EXPECT_NEAR(ink.left(), 20, kInkToleranceMm);
    EXPECT_NEAR(ink.top(), 30, kInkToleranceMm);
    EXPECT_NEAR(ink.right(), 30, kInkToleranceMm);
    EXPECT_NEAR(ink.bottom(), 45, kInkToleranceMm);
}

TEST_F(CupsPrinterServiceTest, ALandscapePageOnA4IsTurnedByTheProgramNotTheFilters)
{
    ASSERT_TRUE(service.setPaperNumber(9));
    ASSERT_TRUE(service.setOrientation(PageOrientation::Landscape));
    const PrinterPage page = service.page();
    PrintJob job(service, engine);
    job.begin().drawImage(blackSquare(), 20, 30, 10, 15);
    const std::optional<Error> error = job.end();
    ASSERT_FALSE(error.has_value()) << qPrintable(error->message());

    // Sheet x = sheet width - page y, sheet y = page x; this queue prints to the edges.
    const QRectF ink = InkBoundsMm(printedPage({page.paperWidthMm, page.paperHeightMm}, ++s_jobs), kPxPerMm, kPxPerMm);
    // The square drawn at page x 20 to 30 and y 30 to 45 lands at sheet x from W - 45 to W - 30,
    // and sheet y from 20 to 30.
    EXPECT_NEAR(ink.left(), page.paperWidthMm - 45, kInkToleranceMm);
    EXPECT_NEAR(ink.right(), page.paperWidthMm - 30, kInkToleranceMm);
    EXPECT_NEAR(ink.top(), 20, kInkToleranceMm);
    EXPECT_NEAR(ink.bottom(), 30, kInkToleranceMm);
}

TEST_F(CupsPrinterServiceTest, SettingsTheQueueCannotTakeAreRejected)
{
    const PrinterPage before = service.page();
    EXPECT_FALSE(service.setPaperNumber(43));                // no postcard paper here
    EXPECT_FALSE(service.setUserPaperSize(10, 10));           // below the smallest custom size
    EXPECT_FALSE(service.setCurrentPrinter(QStringLiteral("Nowhere")));
    const PrinterPage after = service.page();
    // A rejected setting must leave the current page and printer as they were.
    EXPECT_EQ(after.paperNumber, before.paperNumber);
    EXPECT_EQ(after.printer, before.printer);
}

TEST_F(CupsPrinterServiceTest, AQueueThatRejectsJobsRefusesWithItsReason)
{
    // cupsreject makes the queue refuse new jobs.
    ASSERT_EQ(s_cups->runTool(QStringLiteral("cupsreject"), {PrivateCups::kQueue}), QString());
    PrintJob job(service, engine);
    job.begin();
    const std::optional<Error> error = job.end();
    // The queue takes jobs again before any assertion can end the test early, so a failure here
    // leaves the shared queue usable for the tests after it.
    ASSERT_EQ(s_cups->runTool(QStringLiteral("cupsaccept"), {PrivateCups::kQueue}), QString());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->what, Error::What::PrintRefused);
    EXPECT_EQ(error->subject, PrivateCups::kQueue);
    EXPECT_FALSE(error->reason.isEmpty());
    EXPECT_TRUE(error->message().contains(PrivateCups::kQueue));
}

TEST_F(CupsPrinterServiceTest, ARemovedPrinterIsAnErrorNamingIt)
{
    const QString gone = QStringLiteral("Gone");
    ASSERT_EQ(s_cups->addQueue(gone), QString());
    ASSERT_TRUE(service.setCurrentPrinter(gone));
    PrintJob job(service, engine);
    job.begin();
    // The queue is removed between begin and end, so the submission that end makes finds no
    // printer.
    ASSERT_EQ(s_cups->removeQueue(gone), QString());

    const std::optional<Error> error = job.end();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->what, Error::What::NoPrinter);
    EXPECT_TRUE(error->message().contains(gone)) << qPrintable(error->message());
    // After the failure the removed queue cannot be read or selected.
    EXPECT_TRUE(service.papers(gone).error.has_value());
    EXPECT_FALSE(service.setCurrentPrinter(gone));
}

TEST(CupsPrinterServiceWithoutServer, NoServerIsAClearErrorNamingThePrinter)
{
    if (const QString reason = PrivateCups::missingReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    PrivateCups cups;
    ASSERT_EQ(cups.start(), QString());
    CupsPrinterService service;
    // The service has already picked the queue before the server stops, so the error can name it.
    ASSERT_EQ(service.currentPrinter(), PrivateCups::kQueue);
    cups.stopServer();

    const PrinterList list = service.printers();
    ASSERT_TRUE(list.error.has_value());
    EXPECT_EQ(list.error->what, Error::What::NoPrintSystem);
    EXPECT_TRUE(list.names.isEmpty());

    PangoTextEngine engine;
    PrintJob job(service, engine);
    job.begin();
    const std::optional<Error> error = job.end();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->what, Error::What::NoPrintSystem);
    EXPECT_EQ(error->subject, PrivateCups::kQueue);
    EXPECT_FALSE(error->reason.isEmpty());
    EXPECT_TRUE(error->message().contains(PrivateCups::kQueue)) << qPrintable(error->message());
    EXPECT_TRUE(error->message().contains(error->reason));
}

TEST(CupsPrinterServiceWithoutServer, NoQueueIsAnEmptyListAndPrintingNamesNoPrinter)
{
    if (const QString reason = PrivateCups::missingReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    PrivateCups cups;
    ASSERT_EQ(cups.start(), QString());
    // The only queue is removed before the service is made, so the service has no current printer.
    ASSERT_EQ(cups.removeQueue(PrivateCups::kQueue), QString());
    CupsPrinterService service;
    const PrinterList list = service.printers();
    EXPECT_FALSE(list.error.has_value()) << qPrintable(list.error->reason);
    EXPECT_TRUE(list.names.isEmpty());
    EXPECT_TRUE(service.currentPrinter().isEmpty());

    PangoTextEngine engine;
    PrintJob job(service, engine);
    job.begin();
    const std::optional<Error> error = job.end();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->what, Error::What::NoPrinter);
    // A printer-less print gives this fixed message and no printer name.
    EXPECT_EQ(error->message(), QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません"));
}

// A server that dies (SIGKILL) or stops answering (SIGSTOP) at each request of a submission:
// the print is never reported done, and the error names the printer and a reason that is one.
TEST(CupsPrinterServiceBrokenServer, ASubmissionIsDoneOnlyWhenTheServerConfirmedIt)
{
    if (const QString reason = PrivateCups::missingReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    using Step = CupsPrinterService::SubmissionStep;
    const struct {
        const char* what;
        Step step;
        int signal;
    } cases[] = {
        {"killed before the job is made", Step::CreateJob, SIGKILL},
        {"killed before the document", Step::WriteData, SIGKILL},
        {"killed after the document was sent", Step::Finish, SIGKILL},
        {"stopped before the job is made", Step::CreateJob, SIGSTOP},
        {"stopped before the document", Step::WriteData, SIGSTOP},
        {"stopped after the document was sent", Step::Finish, SIGSTOP},
    };
    PangoTextEngine engine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case kills or stops its server, so each one starts a new server.
        PrivateCups cups;
        ASSERT_EQ(cups.start(), QString());
        // A short wait for answers, so a stopped server costs the test two seconds.
        CupsPrinterService service(2000);
        // The hook runs before each submission step, and signals the server only at the step this
        // case names.
        service.setBeforeStep([&](Step step) {
            if (step == c.step)
                cups.signalServer(c.signal);
        });
        PrintJob job(service, engine);
        job.begin().drawImage(blackSquare(), 20, 30, 10, 15);
        const std::optional<Error> error = job.end();
        // A stopped server resumes before the assertions can end the case early.
        cups.signalServer(SIGCONT);

        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->subject, PrivateCups::kQueue);
        EXPECT_TRUE(error->message().contains(PrivateCups::kQueue)) << qPrintable(error->message());
        EXPECT_FALSE(error->reason.isEmpty());
        EXPECT_NE(error->reason, QStringLiteral("Success"));
        EXPECT_NE(error->reason, QStringLiteral("successful-ok"));
        if (c.signal == SIGSTOP) {
            // A server that stops answering gives the service's no-answer reason once the
            // two-second wait runs out.
            EXPECT_EQ(error->reason, CupsDestination::kNoAnswer);
        }
        // Whatever reached the server before it stopped answering was all there was to send.
        if (c.step == Step::Finish || (c.step == Step::WriteData && c.signal == SIGSTOP)) {
            EXPECT_EQ(error->what, Error::What::PrintUnconfirmed) << qPrintable(error->message());
        }
    }
}

TEST(CupsPrinterServiceBrokenServer, APausedServerIsNoAnswerNotAWaitWithoutEnd)
{
    if (const QString reason = PrivateCups::missingReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    PrivateCups cups;
    ASSERT_EQ(cups.start(), QString());
    // The server is paused before the service exists, so the very first list request gets no
    // answer.
    cups.signalServer(SIGSTOP);
    CupsPrinterService service(2000);
    const PrinterList list = service.printers();
    // The server resumes before the assertions, so the server can still be shut down when the test
    // ends.
    cups.signalServer(SIGCONT);
    ASSERT_TRUE(list.error.has_value());
    EXPECT_EQ(list.error->what, Error::What::NoPrintSystem);
    EXPECT_EQ(list.error->reason, CupsDestination::kNoAnswer);
}

TEST(CupsPrinterServiceBrokenServer, AStoppedQueueTakesTheJobAndSaysItWaits)
{
    if (const QString reason = PrivateCups::missingReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    PrivateCups cups;
    ASSERT_EQ(cups.start(), QString());
    CupsPrinterService service;
    EXPECT_FALSE(service.isStopped(PrivateCups::kQueue));
    EXPECT_EQ(PrintCommand::waitingNotice(service), QString());
    // cupsdisable stops the queue, but the queue still takes jobs, so the print is accepted and
    // waits.
    ASSERT_EQ(cups.runTool(QStringLiteral("cupsdisable"), {PrivateCups::kQueue}), QString());

    PangoTextEngine engine;
    PrintJob job(service, engine);
    job.begin();
    const std::optional<Error> error = job.end();
    ASSERT_FALSE(error.has_value()) << qPrintable(error->message());
    EXPECT_TRUE(service.isStopped(PrivateCups::kQueue));
    EXPECT_EQ(PrintCommand::waitingNotice(service), QStringLiteral("プリンタ「PDF」は停止中です。印刷は待機しています。"));
    QString pending;
    // lpstat -o lists the jobs still pending, and the held job names the queue.
    ASSERT_EQ(cups.runTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &pending), QString());
    EXPECT_TRUE(pending.contains(PrivateCups::kQueue)) << qPrintable(pending);
}

TEST(CupsPrinterServiceStatus, SuccessIsWhatCupsDocumentsAsSuccess)
{
    const struct {
        ipp_status_t status;
        bool accepted;
    } cases[] = {
        {IPP_STATUS_OK, true},
        {IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED, true},
        {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, false},
        {IPP_STATUS_ERROR_INTERNAL, false},
        {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CupsPrinterService::accepted(c.status), c.accepted) << ippErrorString(c.status);
}

TEST(CupsPrinterServiceWebPage, TheQueuesNameStaysInThePath)
{
    CupsPrinterService service;
    // The name holds a space, "#" and "?", which must stay in the path and not become a fragment
    // or a query.
    const QUrl url = service.webPage(QStringLiteral("My Printer#2?x=1"));
    EXPECT_EQ(url.scheme(), QStringLiteral("http"));
    EXPECT_EQ(url.path(), QStringLiteral("/printers/My Printer#2?x=1"));
    EXPECT_TRUE(url.query().isEmpty());
    EXPECT_TRUE(url.fragment().isEmpty());
}

}  // namespace
}  // namespace quenby
