#include "platform/printing/CupsDestination.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/SystemError.h"
#include "platform/printing/PaperNumbers.h"

namespace quenby {

namespace {

constexpr int kConnectTimeoutMs = 30000;

double mm(int hundredths)
{
    return hundredths / 100.0;
}

bool isCustomRange(const char* media)
{
    return std::strncmp(media, "custom_min_", 11) == 0 || std::strncmp(media, "custom_max_", 11) == 0;
}

int largestValue(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* attribute)
{
    ipp_attribute_t* values = cupsFindDestSupported(http, dest, info, attribute);
    int largest = 0;
    for (int i = 0; values && i < ippGetCount(values); ++i)
        largest = std::max(largest, ippGetInteger(values, i));
    return largest;
}

}  // namespace

QString CupsDestination::lastReason()
{
    return QString::fromUtf8(cupsLastErrorString());
}

http_t* CupsDestination::connectToServer(QString* reason)
{
    errno = 0;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                                nullptr);
    if (!http && reason) {
        *reason = cupsLastError() != IPP_STATUS_OK ? lastReason() : SystemErrorText(errno);
        *reason = QStringLiteral("%1: %2").arg(QString::fromUtf8(cupsServer()), *reason);
    }
    return http;
}

CupsDestination::CupsDestination(const QString& printer)
{
    QString reason;
    m_http = connectToServer(&reason);
    if (!m_http) {
        m_error = Error{Error::What::NoPrintSystem, printer, reason};
        return;
    }
    m_destCount = cupsGetDests2(m_http, &m_dests);
    if (m_destCount == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE
        && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        m_error = Error{Error::What::NoPrintSystem, printer, lastReason()};
        return;
    }
    const QByteArray name = printer.toUtf8();
    m_dest = name.isEmpty() ? nullptr : cupsGetDest(name.constData(), nullptr, m_destCount, m_dests);
    if (!m_dest) {
        m_error = Error{Error::What::NoPrinter, printer, QString()};
        return;
    }
    m_info = cupsCopyDestInfo(m_http, m_dest);
    if (!m_info)
        m_error = Error{Error::What::NoPrinter, printer, lastReason()};
}

CupsDestination::~CupsDestination()
{
    cupsFreeDestInfo(m_info);
    cupsFreeDests(m_destCount, m_dests);
    if (m_http)
        httpClose(m_http);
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
    const QList<int> numbers = PaperNumbers::assign(media);
    for (qsizetype i = 0; i < papers.size(); ++i)
        papers[i].number = numbers[i];
    return papers;
}

QString CupsDestination::defaultMedia() const
{
    if (!m_info)
        return QString();
    ipp_attribute_t* media = cupsFindDestDefault(m_http, m_dest, m_info, CUPS_MEDIA);
    const char* name = media ? ippGetString(media, 0, nullptr) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

bool CupsDestination::takesSize(double widthMm, double lengthMm) const
{
    ipp_attribute_t* supported = m_info ? cupsFindDestSupported(m_http, m_dest, m_info, CUPS_MEDIA) : nullptr;
    // The range is given as two media names; pwgMediaForPWG answers in one buffer per thread,
    // so each size is copied out at once.
    int minWidth = -1, minLength = -1, maxWidth = -1, maxLength = -1;
    for (int i = 0; supported && i < ippGetCount(supported); ++i) {
        const char* name = ippGetString(supported, i, nullptr);
        const bool min = name && std::strncmp(name, "custom_min_", 11) == 0;
        const bool max = name && std::strncmp(name, "custom_max_", 11) == 0;
        const pwg_media_t* size = (min || max) ? pwgMediaForPWG(name) : nullptr;
        if (!size)
            continue;
        (min ? minWidth : maxWidth) = size->width;
        (min ? minLength : maxLength) = size->length;
    }
    if (minWidth < 0 || maxWidth < 0)
        return false;
    const int w = int(widthMm * 100 + 0.5), l = int(lengthMm * 100 + 0.5);
    return w >= minWidth && w <= maxWidth && l >= minLength && l <= maxLength;
}

PaperMarginsMm CupsDestination::userSizeMargins() const
{
    if (!m_info)
        return {};
    return {mm(largestValue(m_http, m_dest, m_info, "media-left-margin-supported")),
            mm(largestValue(m_http, m_dest, m_info, "media-top-margin-supported")),
            mm(largestValue(m_http, m_dest, m_info, "media-right-margin-supported")),
            mm(largestValue(m_http, m_dest, m_info, "media-bottom-margin-supported"))};
}

}  // namespace quenby
