#pragma once

#include "platform/printing/PrinterService.h"

namespace quenby {

// The printer of a document that only goes into a file, on a machine whose print system cannot
// be reached: no queue and no driver papers, so a set-up takes its own sizes (Auto-1), which
// this service accepts whole, with no margins. Handing a document to a printer stays an error.
class FileOnlyPrinterService final : public PrinterService {
public:
    PrinterList printers() override { return {}; }
    QString currentPrinter() override { return QString(); }
    bool setCurrentPrinter(const QString&) override { return false; }
    PrinterPapers papers(const QString&) override { return {}; }
    PrinterPapers currentPapers() override { return {}; }

    bool setPaperNumber(int) override { return false; }
    bool setUserPaperSize(int widthUnits, int lengthUnits) override;
    bool setOrientation(PageOrientation orientation) override;
    PrinterPage page() override { return m_page; }

    [[nodiscard]] std::optional<Error> submit(const PrinterPage& page, const QString& title, QIODevice& pdf) override;
    QUrl webPage(const QString&) const override { return QUrl(); }
    bool isStopped(const QString&) override { return false; }

private:
    PrinterPage m_page;
};

}  // namespace quenby
