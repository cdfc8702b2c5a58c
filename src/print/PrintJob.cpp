/*
 * Keeps one PrinterDocument from begin until end, endToFile or abort. Each of these resets it, so
 * every begin serves one hand-over. end passes the finished PDF to the printer service. endToFile
 * streams it in chunks into a WholeFileWriter, which takes the path's place only once whole.
 */
#include "print/PrintJob.h"

#include "base/WholeFile.h"
#include "platform/printing/PrinterService.h"

namespace quenby {

PrintJob::PrintJob(PrinterService& printer, const TextEngine& engine) : m_printer(printer), m_engine(engine) {}

PrintJob::~PrintJob() = default;

PrinterDocument& PrintJob::begin()
{
    // A second begin drops the earlier document unsent.
    m_document = std::make_unique<PrinterDocument>(m_engine, m_printer.page());
    return *m_document;
}

std::optional<QString> PrintJob::finish()
{
    // end without begin gives this reason instead of touching a null document.
    if (!m_document)
        return QStringLiteral("no document");
    return m_document->finish();
}

std::optional<QString> PrintJob::copyTo(const QString& path)
{
    WholeFileWriter file(path);
    if (const auto reason = file.open())
        return reason;
    QIODevice& pdf = m_document->pdf();
    QByteArray chunk(kCopyChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 length = pdf.read(chunk.data(), kCopyChunkBytes);
        // Returning here skips commit, so the path keeps whatever it held.
        if (length < 0)
            return pdf.errorString();
        if (length == 0)
            break;
        // A failed write stops the loop, and the outcome rests with commit.
        if (!file.write(chunk.constData(), length))
            break;
    }
    return file.commit();
}

std::optional<Error> PrintJob::end()
{
    std::optional<Error> error;
    if (const auto reason = finish())
        error = Error{Error::What::PrintFailed, m_document ? m_document->printerPage().printer : m_printer.page().printer, *reason};
    else
        error = m_printer.submit(m_document->printerPage(), kTitle, m_document->pdf());
    // Reset on both branches, so the same job cannot be sent twice.
    m_document.reset();
    return error;
}

std::optional<Error> PrintJob::endToFile(const QString& path)
{
    // Whole or not at all: on a full disk, the temporary folder's or the file's, the old file
    // stays as it was.
    std::optional<QString> reason = finish();
    if (!reason)
        reason = copyTo(path);
    std::optional<Error> error;
    if (reason)
        error = Error{Error::What::WriteFile, path, *reason};
    m_document.reset();
    return error;
}

void PrintJob::abort()
{
    m_document.reset();
}

}  // namespace quenby
