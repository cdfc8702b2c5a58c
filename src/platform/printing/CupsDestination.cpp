/*
 * Holds one CUPS queue open for the object's lifetime and reads its media, margins, state and path
 * on demand. A constructor connects through connectToServer, asks for the queue by name (or the
 * default one), and then, unless only the queue is wanted, copies its destination info. The first
 * step that fails is kept as an Error, and the later steps are skipped. The readers share the
 * connection, destination and info, and return empty results when what they need is missing.
 * lastReason and connectionFailed turn the connection's error and CUPS's last status into the
 * reason an Error carries.
 */
#include "platform/printing/CupsDestination.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/SystemError.h"
#include "platform/printing/PaperNumbers.h"

namespace quenby {

namespace {

// CUPS gives sizes in hundredths of a millimetre, so 21000 becomes 210.0 mm.
double mm(int hundredths)
{
    return hundredths / 100.0;
}

// The two names marking the custom size range are limits, not sheets. 11 is the length of each
// prefix.
bool isCustomRange(const char* media)
{
    return std::strncmp(media, "custom_min_", 11) == 0 || std::strncmp(media, "custom_max_", 11) == 0;
}

// Returns 0 when the attribute is missing or empty. For values 300 and 500 it returns 500.
int largestValue(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* attribute)
{
    ipp_attribute_t* values = cupsFindDestSupported(http, dest, info, attribute);
    int largest = 0;
    for (int i = 0; values && i < ippGetCount(values); ++i)
        largest = std::max(largest, ippGetInteger(values, i));
    return largest;
}

// Once the server stayed silent for the whole time, the request fails (ETIMEDOUT) and every
// later wait on the connection is short: libcups asks again after a failed request (a listing
// does so twice), and each of those must not wait the whole time once more.
int giveUp(http_t* http, void*)
{
    // Re-arms itself with a tenth of a second, then returns 0 so that the current wait stops.
    httpSetTimeout(http, 0.1, giveUp, nullptr);
    return 0;
}

}  // namespace

bool CupsDestination::connectionFailed(http_t* http)
{
    // Any nonzero system error on the connection counts as a failure. A null connection has not
    // failed.
    return http && httpError(http) != 0;
}

QString CupsDestination::lastReason(http_t* http)
{
    const int error = http ? httpError(http) : 0;
    // Timeouts and would-block errors mean the server stayed silent.
    if (error == ETIMEDOUT || error == EAGAIN || error == EWOULDBLOCK)
        return kNoAnswer;
    // When the connection breaks, CUPS may keep the status of an earlier request or make one
    // of errno 0 ("Success"): then the connection's own error is the reason.
    const QString text = QString::fromUtf8(cupsLastErrorString());
    // Statuses above ok-ignored-or-substituted are errors, and CUPS's words win only when they say
    // more than the system's text for no error.
    if (cupsLastError() > IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED && !text.isEmpty() && text != SystemErrorText(0))
        return text;
    if (error != 0)
        return SystemErrorText(error);
    // Otherwise the leftover text is used, or kNoAnswer when it is empty or only the no-error
    // text.
    return text.isEmpty() || text == SystemErrorText(0) ? kNoAnswer : text;
}

http_t* CupsDestination::connectToServer(QString* reason, int answerTimeoutMs)
{
    // Cleared so that a failure without a CUPS status reports the system error from this attempt,
    // not from an earlier one.
    errno = 0;
    // The connection blocks and waits at most answerTimeoutMs to connect. AF_UNSPEC lets the
    // server's name resolve to either address family.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, answerTimeoutMs,
                                nullptr);
    if (!http && reason) {
        *reason = cupsLastError() != IPP_STATUS_OK ? lastReason() : SystemErrorText(errno);
        *reason = QStringLiteral("%1: %2").arg(QString::fromUtf8(cupsServer()), *reason);
    }
    // Later requests wait the same limit in seconds (30000 ms becomes 30.0), and giveUp shortens
    // every wait after the first timeout.
    if (http)
        httpSetTimeout(http, answerTimeoutMs / 1000.0, giveUp, nullptr);
    return http;
}

CupsDestination::CupsDestination(const QString& printer, int answerTimeoutMs, Reading reading)
{
    const QByteArray name = printer.toUtf8();
    // An empty name is reported as a missing printer, and no connection is made.
    if (name.isEmpty()) {
        m_error = Error{Error::What::NoPrinter, printer, QString()};
        return;
    }
    open(printer, name.constData(), answerTimeoutMs, reading);
}

CupsDestination::CupsDestination(DefaultQueue, int answerTimeoutMs)
{
    // A nullptr name asks cupsGetNamedDest for the default queue.
    open(QString(), nullptr, answerTimeoutMs, Reading::QueueAndPapers);
}

void CupsDestination::open(const QString& printer, const char* name, int answerTimeoutMs, Reading reading)
{
    QString reason;
    m_http = connectToServer(&reason, answerTimeoutMs);
    if (!m_http) {
        m_error = Error{Error::What::NoPrintSystem, printer, reason};
        return;
    }
    // The one queue asked for by name: listing every queue costs several requests more.
    m_dest = cupsGetNamedDest(m_http, name, nullptr);
    if (!m_dest) {
        // A broken connection, or an error status other than not-found, means the server did not
        // answer. Not-found, or a status no higher than events-complete, means the queue is
        // missing.
        const bool noAnswer = connectionFailed(m_http)
            || (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND);
        m_error = noAnswer ? Error{Error::What::NoPrintSystem, printer, lastReason(m_http)}
                           : Error{Error::What::NoPrinter, printer, QString()};
        return;
    }
    if (reading == Reading::QueueOnly)
        return;
    // The info holds the media database that papers, defaultMedia and userSizes read. QueueOnly
    // stops before this request.
    m_info = cupsCopyDestInfo(m_http, m_dest);
    if (!m_info) {
        // Taken from the destination, so the default queue is named even though printer was empty.
        const QString queue = this->name();
        m_error = connectionFailed(m_http) ? Error{Error::What::NoPrintSystem, queue, lastReason(m_http)}
                                           : Error{Error::What::NoPrinter, queue, lastReason(m_http)};
    }
}

CupsDestination::~CupsDestination()
{
    cupsFreeDestInfo(m_info);
    if (m_dest)
        cupsFreeDests(1, m_dest);
    if (m_http)
        httpClose(m_http);
}

QString CupsDestination::name() const
{
    return m_dest ? QString::fromUtf8(m_dest->name) : QString();
}

QList<PrinterPaper> CupsDestination::papers() const
{
    QList<PrinterPaper> papers;
    if (!m_info)
        return papers;
    // "media-supported" keeps the driver's order; the media database is sorted by size.
    ipp_attribute_t* supported = cupsFindDestSupported(m_http, m_dest, m_info, CUPS_MEDIA);
    QList<PaperNumbers::Medium> media;
    for (int i = 0; supported && i < ippGetCount(supported); ++i) {
        const char* name = ippGetString(supported, i, nullptr);
        if (!name || isCustomRange(name))
            continue;
        cups_size_t size{};
        // Media that the database cannot size are left out.
        if (!cupsGetDestMediaByName(m_http, m_dest, m_info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        PrinterPaper paper;
        paper.media = QString::fromUtf8(name);
        const char* localized = cupsLocalizeDestMedia(m_http, m_dest, m_info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
        paper.name = localized ? QString::fromUtf8(localized) : paper.media;
        paper.widthMm = mm(size.width);
        paper.heightMm = mm(size.length);
        paper.margins = {mm(size.left), mm(size.top), mm(size.right), mm(size.bottom)};
        papers.append(paper);
        media.append({paper.media, paper.widthMm, paper.heightMm});
    }
    // The numbers are read by index, which works because papers and media were appended one for
    // one.
    const QList<int> numbers = PaperNumbers::assign(media);
    for (qsizetype i = 0; i < papers.size(); ++i) {
        papers[i].number = numbers[i];
        // CUPS names many media only by their size ("210 x 297 mm (Borderless)"); the sheets
        // people know get the names they know.
        if (const QString known = PaperNumbers::standardName(media[i]); !known.isEmpty())
            papers[i].name = known;
    }
    // Runs after the standard names are set, on the whole list.
    PaperNumbers::nameBorderless(papers);
    return papers;
}

QString CupsDestination::defaultMedia() const
{
    if (!m_info)
        return QString();
    ipp_attribute_t* media = cupsFindDestDefault(m_http, m_dest, m_info, CUPS_MEDIA);
    // The first value of the queue's default medium, or empty when there is none.
    const char* name = media ? ippGetString(media, 0, nullptr) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

bool CupsDestination::isStopped() const
{
    const char* state = m_dest ? cupsGetOption("printer-state", m_dest->num_options, m_dest->options) : nullptr;
    // The option holds the IPP printer state as digits, which are compared with the stopped state.
    return state && std::atoi(state) == IPP_PSTATE_STOPPED;
}

QString CupsDestination::resource() const
{
    const char* uri = m_dest ? cupsGetOption("printer-uri-supported", m_dest->num_options, m_dest->options) : nullptr;
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (uri && httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                               &port, resource, sizeof resource)
                   >= HTTP_URI_STATUS_OK)
        return QString::fromUtf8(resource);
    // When there is no URI or it fails to parse, the path is built from the queue's name.
    return m_dest ? QStringLiteral("/printers/") + QString::fromUtf8(m_dest->name) : QString();
}

CupsDestination::UserSizes CupsDestination::userSizes() const
{
    UserSizes sizes;
    ipp_attribute_t* supported = m_info ? cupsFindDestSupported(m_http, m_dest, m_info, CUPS_MEDIA) : nullptr;
    // The range is given as two media names; pwgMediaForPWG answers in one buffer per thread,
    // so each size is copied out at once.
    for (int i = 0; supported && i < ippGetCount(supported); ++i) {
        const char* name = ippGetString(supported, i, nullptr);
        const bool min = name && std::strncmp(name, "custom_min_", 11) == 0;
        const bool max = name && std::strncmp(name, "custom_max_", 11) == 0;
        const pwg_media_t* size = (min || max) ? pwgMediaForPWG(name) : nullptr;
        if (!size)
            continue;
        (min ? sizes.minWidth : sizes.maxWidth) = size->width;
        (min ? sizes.minLength : sizes.maxLength) = size->length;
    }
    // Each margin is the largest value the printer supports, 0 when it names none.
    if (m_info)
        sizes.margins = {mm(largestValue(m_http, m_dest, m_info, "media-left-margin-supported")),
                         mm(largestValue(m_http, m_dest, m_info, "media-top-margin-supported")),
                         mm(largestValue(m_http, m_dest, m_info, "media-right-margin-supported")),
                         mm(largestValue(m_http, m_dest, m_info, "media-bottom-margin-supported"))};
    return sizes;
}

bool CupsDestination::UserSizes::takes(double widthMm, double lengthMm) const
{
    // -1 means the printer advertised no range, so no user size fits.
    if (minWidth < 0 || maxWidth < 0)
        return false;
    // Rounded to whole hundredths like the limits, so 210.004 mm becomes 21000.
    const int w = int(widthMm * 100 + 0.5), l = int(lengthMm * 100 + 0.5);
    return w >= minWidth && w <= maxWidth && l >= minLength && l <= maxLength;
}

}  // namespace quenby
