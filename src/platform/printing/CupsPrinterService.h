#pragma once

#include <functional>
#include <optional>
#include <thread>

#include "platform/printing/CupsDestination.h"
#include "platform/printing/PrinterService.h"

namespace quenby {

// The printers of the CUPS server. Paper numbers come from the queue's media (PaperNumbers);
// a user-defined size is a custom page size the queue must allow; orientation is always
// accepted, because the program turns a landscape page itself and hands the sheet over upright.
class CupsPrinterService final : public PrinterService {
public:
    // Sizes in 1/1440 inch per millimetre.
    static constexpr double kUnitsPerMm = 56.6928714;

    // The steps of a submission, each one request to the server.
    enum class SubmissionStep { CreateJob, WriteData, Finish };

    // answerTimeoutMs: how long the server may stay silent before a request gives up.
    explicit CupsPrinterService(int answerTimeoutMs = CupsDestination::kAnswerTimeoutMs);
    ~CupsPrinterService() override;
    CupsPrinterService(const CupsPrinterService&) = delete;
    CupsPrinterService& operator=(const CupsPrinterService&) = delete;

    // Asks the server, on a thread of its own, for the papers of `printer` (the default printer
    // when empty), so that a print without the window has its answers by the time the faces are
    // read; the list of printers only when that printer cannot be read or there is no default.
    // The server's answers take milliseconds to tens of milliseconds, mostly the server's own.
    // Every other call waits for the thread first; the current printer, the next listing and
    // making that printer current take its answers instead of asking again.
    void askAhead(const QString& printer);

    PrinterList printers() override;
    QString currentPrinter() override;
    bool setCurrentPrinter(const QString& name) override;
    PrinterPapers papers(const QString& printer) override;
    PrinterPapers currentPapers() override;

    bool setPaperNumber(int number) override;
    bool setUserPaperSize(int widthUnits, int lengthUnits) override;
    bool setOrientation(PageOrientation orientation) override;
    PrinterPage page() override;

    [[nodiscard]] std::optional<Error> submit(const PrinterPage& page, const QString& title, QIODevice& pdf) override;
    QUrl webPage(const QString& printer) const override;
    bool isStopped(const QString& printer) override;

    // For tests: runs before each step of a submission, so a test can stop the server there.
    void setBeforeStep(std::function<void(SubmissionStep)> hook) { m_beforeStep = std::move(hook); }

    // Whether an IPP status is success as CUPS documents it for a job and its document:
    // "successful-ok", or "successful-ok-ignored-or-substituted-attributes" for a job taken
    // with an option the printer does not know.
    static bool accepted(int status);

    // The page-size option a job sends for a user-defined size: "Custom.110x158mm".
    static QString customPageSize(double widthMm, double lengthMm);

private:
    // A printer's papers and default page as the server gives them.
    struct ReadPrinter {
        PrinterPage page;
        QList<PrinterPaper> papers;
        CupsDestination::UserSizes userSizes;
    };

    // Waits for askAhead's thread.
    void settle();
    PrinterList listServer() const;
    static QString firstChoice(const PrinterList& list);
    // *failure, when given, says why the printer cannot be read.
    std::optional<ReadPrinter> read(const QString& name, std::optional<Error>* failure = nullptr) const;
    static std::optional<ReadPrinter> read(const CupsDestination& destination, std::optional<Error>* failure);

    // The current printer's name: the default found ahead, or else from the first listing.
    void ensureCurrent();
    // Its papers and default page too, read once until another printer is made current.
    void ensureLoaded();
    bool load(const QString& name);

    void step(SubmissionStep next) const
    {
        if (m_beforeStep)
            m_beforeStep(next);
    }

    int m_answerTimeoutMs;
    std::function<void(SubmissionStep)> m_beforeStep;
    bool m_initialized = false;
    bool m_loaded = false;     // the current printer's papers were read
    bool m_loadTried = false;  // and were asked for
    PrinterPage m_page;
    QList<PrinterPaper> m_papers;  // of the current printer
    CupsDestination::UserSizes m_userSizes;

    std::thread m_ahead;
    std::optional<PrinterList> m_listedAhead;  // taken by the next listing
    std::optional<QString> m_triedAhead;       // the printer read ahead, with or without success
    std::optional<ReadPrinter> m_readAhead;    // taken by the next load of that printer
    std::optional<QString> m_defaultAhead;     // the default printer, found without a listing
};

}  // namespace quenby
