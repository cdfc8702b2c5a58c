#include "print/PrintJob.h"

#include <QSaveFile>

#include "platform/PrinterService.h"

namespace quenby {

PrintJob::PrintJob(PrinterService& printer, const TextEngine& engine) : m_printer(printer), m_engine(engine) {}

PrintJob::~PrintJob() = default;

PrinterDocument& PrintJob::begin()
{
    m_document = std::make_unique<PrinterDocument>(m_engine, m_printer.page());
    return *m_document;
}

std::optional<PrinterError> PrintJob::finish()
{
    if (!m_document)
        return PrinterError{PrinterError::Kind::Failed, m_printer.page().printer, QStringLiteral("no document")};
    if (const auto error = m_document->finish())
        return PrinterError{PrinterError::Kind::Failed, m_document->printerPage().printer, *error};
    return std::nullopt;
}

std::optional<PrinterError> PrintJob::end()
{
    std::optional<PrinterError> error = finish();
    if (!error)
        error = m_printer.submit(m_document->printerPage(), kTitle, m_document->pdf());
    m_document.reset();
    return error;
}

std::optional<PrinterError> PrintJob::endToFile(const QString& path)
{
    std::optional<PrinterError> error = finish();
    if (!error) {
        QSaveFile file(path);
        const QByteArray& pdf = m_document->pdf();
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
            error = PrinterError{PrinterError::Kind::CannotWrite, path, file.errorString()};
    }
    m_document.reset();
    return error;
}

void PrintJob::abort()
{
    m_document.reset();
}

}  // namespace quenby
