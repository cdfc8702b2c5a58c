#include "platform/printing/CupsPrinterService.h"

#include <cups/cups.h>

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "platform/printing/CupsDestination.h"

namespace quenby {

namespace {

// Large enough to keep the socket busy, small enough to stay off the heap's big blocks.
constexpr qsizetype kChunkBytes = 64 * 1024;

// The options of a job lists, freed with it.
class JobOptions {
public:
    ~JobOptions() { cupsFreeOptions(m_count, m_options); }
    void add(const char* name, const QByteArray& value) { m_count = cupsAddOption(name, value.constData(), m_count, &m_options); }
    int count() const { return m_count; }
    cups_option_t* options() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t* m_options = nullptr;
};

// User-defined sizes come in 1/1440 inch; in tenths of a millimetre, as a Windows driver
// measures paper, 100 mm (5669 units, 99.995 mm) is 100 mm again.
double roundedToTenths(double mm)
{
    return std::round(mm * 10) / 10;
}

}  // namespace

bool CupsPrinterService::accepted(int status)
{
    return status == IPP_STATUS_OK || status == IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED;
}

CupsPrinterService::CupsPrinterService(int answerTimeoutMs) : m_answerTimeoutMs(answerTimeoutMs) {}

CupsPrinterService::~CupsPrinterService()
{
    settle();
}

void CupsPrinterService::askAhead(const QString& printer)
{
    settle();
    m_listedAhead.reset();
    m_readAhead.reset();
    m_defaultAhead.reset();
    m_triedAhead.reset();
    // The thread only reads the server into its own members; every public call settles
    // first, and only then are they taken over.
    m_ahead = std::thread([this, printer] {
        // The one queue wanted is asked for by name: a listing carries every attribute of every
        // queue and is the slowest answer the server gives, so it is asked only to tell why that
        // queue cannot be read, or to find a queue when there is no default one.
        std::optional<Error> failure;
        if (printer.isEmpty()) {
            CupsDestination destination(CupsDestination::DefaultQueue{}, m_answerTimeoutMs);
            m_readAhead = read(destination, &failure);
            if (m_readAhead) {
                m_triedAhead = m_readAhead->page.printer;
                m_defaultAhead = m_readAhead->page.printer;
                return;
            }
        } else {
            m_triedAhead = printer;
            m_readAhead = read(printer, &failure);
            if (m_readAhead)
                return;
        }
        // A server that gave no answer once is not waited for a second time.
        if (failure && failure->what == Error::What::NoPrintSystem) {
            PrinterList list;
            list.error = Error{Error::What::NoPrintSystem, QString(), failure->reason};
            m_listedAhead = std::move(list);
            return;
        }
        PrinterList list = listServer();
        const QString first = firstChoice(list);
        if (printer.isEmpty() && !list.error && !first.isEmpty()) {
            m_triedAhead = first;
            m_readAhead = read(first);
        }
        m_listedAhead = std::move(list);
    });
}

void CupsPrinterService::settle()
{
    if (m_ahead.joinable())
        m_ahead.join();
}

QString CupsPrinterService::firstChoice(const PrinterList& list)
{
    return !list.defaultName.isEmpty() ? list.defaultName : list.names.value(0);
}

PrinterList CupsPrinterService::printers()
{
    settle();
    PrinterList list;
    if (m_listedAhead) {
        list = std::move(*m_listedAhead);
        m_listedAhead.reset();
    } else {
        list = listServer();
    }
    // The first listing names the default printer too: no second listing for it.
    if (!m_initialized && !list.error) {
        m_initialized = true;
        m_page.printer = firstChoice(list);
    }
    return list;
}

PrinterList CupsPrinterService::listServer() const
{
    PrinterList list;
    QString reason;
    http_t* http = CupsDestination::connectToServer(&reason, m_answerTimeoutMs);
    if (!http) {
        list.error = Error{Error::What::NoPrintSystem, QString(), reason};
        return list;
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http, &dests);
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        list.error = Error{Error::What::NoPrintSystem, QString(), CupsDestination::lastReason(http)};
    for (int i = 0; i < count; ++i) {
        // Instances ("name/instance") are saved option sets of the same queue, not printers.
        if (dests[i].instance)
            continue;
        const QString name = QString::fromUtf8(dests[i].name);
        list.names.append(name);
        if (dests[i].is_default)
            list.defaultName = name;
    }
    cupsFreeDests(count, dests);
    httpClose(http);
    return list;
}

void CupsPrinterService::ensureCurrent()
{
    settle();
    if (m_initialized)
        return;
    if (m_defaultAhead) {
        m_page.printer = *m_defaultAhead;
        m_defaultAhead.reset();
        m_initialized = true;
        return;
    }
    // A listing that failed ahead names no printer, and stays the answer of the next listing:
    // a server that gave no answer is not waited for again.
    if (m_listedAhead && m_listedAhead->error)
        return;
    printers();
    m_initialized = true;
}

void CupsPrinterService::ensureLoaded()
{
    ensureCurrent();
    // Asked once: a printer that cannot be read keeps its name, so a job names it in its error.
    if (!m_loadTried && !m_page.printer.isEmpty())
        load(m_page.printer);
    m_loadTried = true;
}

std::optional<CupsPrinterService::ReadPrinter> CupsPrinterService::read(const QString& name,
                                                                      std::optional<Error>* failure) const
{
    const CupsDestination destination(name, m_answerTimeoutMs);
    // Named as asked: the server matches a queue's name in any case.
    std::optional<ReadPrinter> printer = read(destination, failure);
    if (printer)
        printer->page.printer = name;
    return printer;
}

std::optional<CupsPrinterService::ReadPrinter> CupsPrinterService::read(const CupsDestination& destination,
                                                                      std::optional<Error>* failure)
{
    if (destination.error()) {
        if (failure)
            *failure = destination.error();
        return std::nullopt;
    }
    ReadPrinter printer;
    printer.papers = destination.papers();
    printer.userSizes = destination.userSizes();
    printer.page.printer = destination.name();
    const QString defaultMedia = destination.defaultMedia();
    for (const PrinterPaper& paper : printer.papers) {
        if (paper.media == defaultMedia || printer.page.media.isEmpty())
            printer.page.usePaper(paper);
        if (paper.media == defaultMedia)
            break;
    }
    return printer;
}

bool CupsPrinterService::load(const QString& name)
{
    // Read a moment ago on askAhead's thread: taken once, as if read now, also when it could
    // not be read then.
    std::optional<ReadPrinter> printer;
    if (m_triedAhead == name)
        printer = std::move(m_readAhead);
    else
        printer = read(name);
    m_readAhead.reset();
    m_triedAhead.reset();
    if (!printer)
        return false;
    m_papers = std::move(printer->papers);
    m_userSizes = printer->userSizes;
    m_page = printer->page;
    m_loaded = true;
    m_loadTried = true;
    return true;
}

QString CupsPrinterService::currentPrinter()
{
    ensureCurrent();
    return m_page.printer;
}

bool CupsPrinterService::setCurrentPrinter(const QString& name)
{
    settle();
    m_initialized = true;
    return load(name);
}

PrinterPapers CupsPrinterService::papers(const QString& printer)
{
    settle();
    PrinterPapers result;
    CupsDestination destination(printer, m_answerTimeoutMs);
    result.error = destination.error();
    if (!result.error)
        result.papers = destination.papers();
    return result;
}

PrinterPapers CupsPrinterService::currentPapers()
{
    ensureLoaded();
    if (!m_loaded)
        return {{}, Error{Error::What::NoPrinter, m_page.printer, QString()}};
    return {m_papers, std::nullopt};
}

bool CupsPrinterService::setPaperNumber(int number)
{
    ensureLoaded();
    for (const PrinterPaper& paper : m_papers) {
        if (paper.number != number)
            continue;
        m_page.usePaper(paper);
        return true;
    }
    return false;
}

bool CupsPrinterService::setUserPaperSize(int widthUnits, int lengthUnits)
{
    ensureLoaded();
    if (widthUnits <= 0 || lengthUnits <= 0 || m_page.printer.isEmpty())
        return false;
    const double widthMm = roundedToTenths(widthUnits / kUnitsPerMm);
    const double lengthMm = roundedToTenths(lengthUnits / kUnitsPerMm);
    if (!m_loaded || !m_userSizes.takes(widthMm, lengthMm))
        return false;
    m_page.useUserSize(widthMm, lengthMm, m_userSizes.margins);
    return true;
}

bool CupsPrinterService::setOrientation(PageOrientation orientation)
{
    ensureLoaded();
    m_page.orientation = orientation;
    return true;
}

PrinterPage CupsPrinterService::page()
{
    ensureLoaded();
    return m_page;
}

QString CupsPrinterService::customPageSize(double widthMm, double lengthMm)
{
    return QStringLiteral("Custom.%1x%2mm").arg(NumberText(roundedToTenths(widthMm)),
                                                 NumberText(roundedToTenths(lengthMm)));
}

std::optional<Error> CupsPrinterService::submit(const PrinterPage& page, const QString& title, QIODevice& pdf)
{
    settle();
    if (page.printer.isEmpty())
        return Error{Error::What::NoPrinter, QString(), QString()};
    CupsDestination destination(page.printer, m_answerTimeoutMs);
    if (destination.error())
        return destination.error();

    // The sheet is always named and the page is never scaled, centred or turned again: the
    // document already is the sheet upright, drawn where the ink must land.
    JobOptions options;
    if (page.media.isEmpty())
        options.add("PageSize", customPageSize(page.paperWidthMm, page.paperHeightMm).toUtf8());
    else
        options.add("media", page.media.toUtf8());
    options.add("fit-to-page", "false");
    options.add("print-scaling", "none");
    options.add("orientation-requested", QByteArray::number(IPP_ORIENT_PORTRAIT));

    http_t* http = destination.http();
    const QByteArray name = title.toUtf8();
    int jobId = 0;
    step(SubmissionStep::CreateJob);
    const ipp_status_t created = cupsCreateDestJob(http, destination.dest(), destination.info(), &jobId,
                                                   name.constData(), options.count(), options.options());
    if (!accepted(created) || jobId <= 0) {
        if (CupsDestination::connectionFailed(http))
            return Error{Error::What::NoPrintSystem, page.printer, CupsDestination::lastReason(http)};
        return Error{Error::What::PrintRefused, page.printer, CupsDestination::lastReason(http)};
    }

    // The server answered with an error: the job is cancelled, so no part of the document prints.
    // With the connection broken there is no one to ask; a job cut off before its document was
    // whole never prints.
    auto failed = [&]() {
        Error error{Error::What::PrintFailed, page.printer, CupsDestination::lastReason(http)};
        if (!CupsDestination::connectionFailed(http))
            cupsCancelDestJob(http, destination.dest(), jobId);
        return error;
    };
    step(SubmissionStep::WriteData);
    if (cupsStartDestDocument(http, destination.dest(), destination.info(), jobId, name.constData(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1)
        != HTTP_STATUS_CONTINUE)
        return failed();
    // The document goes in pieces as it is read, so it is never held in memory whole.
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 length = pdf.read(chunk.data(), kChunkBytes);
        if (length < 0) {
            // A document that cannot be read whole is not printed in part.
            if (!CupsDestination::connectionFailed(http))
                cupsCancelDestJob(http, destination.dest(), jobId);
            return Error{Error::What::PrintFailed, page.printer, pdf.errorString()};
        }
        if (length == 0)
            break;
        if (cupsWriteRequestData(http, chunk.constData(), size_t(length)) != HTTP_STATUS_CONTINUE)
            return failed();
    }

    // Done only when the server says it has the whole document. cupsFinishDestDocument would
    // return the status of the job's creation when no answer comes at all, so the answer is
    // read here.
    step(SubmissionStep::Finish);
    ipp_t* answer = cupsGetResponse(http, destination.resource().toUtf8().constData());
    const ipp_status_t finished = answer ? ippGetStatusCode(answer) : IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    ippDelete(answer);
    // The whole document may have reached a server that stopped before it answered.
    if (!answer && CupsDestination::connectionFailed(http))
        return Error{Error::What::PrintUnconfirmed, page.printer, CupsDestination::lastReason(http)};
    if (!answer || !accepted(finished))
        return failed();
    return std::nullopt;
}

bool CupsPrinterService::isStopped(const QString& printer)
{
    settle();
    const CupsDestination destination(printer, m_answerTimeoutMs, CupsDestination::Reading::QueueOnly);
    return !destination.error() && destination.isStopped();
}

QUrl CupsPrinterService::webPage(const QString& printer) const
{
    const QString server = QString::fromUtf8(cupsServer());
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // A local socket has no web address; the scheduler's web pages are then on localhost.
    url.setHost(server.startsWith(QLatin1Char('/')) ? QStringLiteral("localhost") : server);
    url.setPort(ippPort());
    // The name goes in as data: whatever it holds stays part of the path.
    url.setPath(QStringLiteral("/printers/") + printer, QUrl::DecodedMode);
    return url;
}

}  // namespace quenby
