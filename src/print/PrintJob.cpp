#include "print/PrintJob.h"

#include "base/WholeFile.h"
#include "platform/printing/PrinterService.h"

namespace quenby {

PrintJob::PrintJob(PrinterService& printer, const TextEngine& engine) : m_printer(printer), m_engine(engine) {}

PrintJob::~PrintJob() = default;

PrinterDocument& PrintJob::begin()
{
    m_document = std::make_unique<PrinterDocument>(m_engine, m_printer.page());
    return *m_document;
}

std::optional<Error> PrintJob::finish()
{
    if (!m_document)
        return Error{Error::What::PrintFailed, m_printer.page().printer, QStringLiteral("no document")};
    if (const auto error = m_document->finish())
        return Error{Error::What::PrintFailed, m_document->printerPage().printer, *error};
    return std::nullopt;
}

std::optional<Error> PrintJob::end()
{
    std::optional<Error> error = finish();
    if (!error)
        error = m_printer.submit(m_document->printerPage(), kTitle, m_document->pdf());
    m_document.reset();
    return error;
}

std::optional<Error> PrintJob::endToFile(const QString& path)
{
    std::optional<Error> error = finish();
    if (!error) {
        // Whole or not at all: on a full disk the old file stays as it was.
        if (const auto reason = WriteWholeFile(path, m_document->pdf()))
            error = Error{Error::What::WriteFile, path, *reason};
    }
    m_document.reset();
    return error;
}

void PrintJob::abort()
{
    m_document.reset();
}

}  // namespace quenby
