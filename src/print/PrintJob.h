#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "base/Error.h"
#include "print/PrinterDocument.h"

namespace quenby {

class PrinterService;
class TextEngine;

// One print document from its start to its hand-over: drawn on the current printer's sheet
// as the set-up left it, then handed to that printer as one job, or written to a file. A job
// that is not ended, or is aborted, sends nothing.
class PrintJob {
public:
    static inline const QString kTitle = QStringLiteral("Quenby");

    PrintJob(PrinterService& printer, const TextEngine& engine);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Starts the document on the current printer's page as it is set now; a document already
    // started is dropped.
    PrinterDocument& begin();
    bool isOpen() const { return m_document != nullptr; }
    PrinterDocument* document() const { return m_document.get(); }

    // Ends the document and hands it to the printer it was drawn for.
    [[nodiscard]] std::optional<Error> end();
    // Ends the document and writes it to a PDF file instead, whole or not at all.
    [[nodiscard]] std::optional<Error> endToFile(const QString& path);
    // Drops the document; nothing is sent.
    void abort();

private:
    // Ends the document; the reason it could not, or nothing.
    std::optional<QString> finish();
    // Copies the finished document into a file that takes the path's place only when whole.
    std::optional<QString> copyTo(const QString& path);

    static constexpr qsizetype kCopyChunkBytes = 64 * 1024;

    PrinterService& m_printer;
    const TextEngine& m_engine;
    std::unique_ptr<PrinterDocument> m_document;
};

}  // namespace quenby
