#pragma once

#include "platform/printing/PrinterService.h"

namespace quenby {

// The printers of the CUPS server. Paper numbers come from the queue's media (PaperNumbers);
// a user-defined size is a custom page size the queue must allow; orientation is always
// accepted, because the program turns a landscape page itself and hands the sheet over upright.
class CupsPrinterService final : public PrinterService {
public:
    // Sizes in 1/1440 inch per millimetre.
    static constexpr double kUnitsPerMm = 56.6928714;

    PrinterList printers() override;
    QString currentPrinter() override;
    bool setCurrentPrinter(const QString& name) override;
    PrinterPapers papers(const QString& printer) override;

    bool setPaperNumber(int number) override;
    bool setUserPaperSize(int widthUnits, int lengthUnits) override;
    bool setOrientation(PageOrientation orientation) override;
    PrinterPage page() override;

    [[nodiscard]] std::optional<Error> submit(const PrinterPage& page, const QString& title,
                                                     const QByteArray& pdf) override;
    QUrl webPage(const QString& printer) const override;

    // The page-size option a job sends for a user-defined size: "Custom.110x158mm".
    static QString customPageSize(double widthMm, double lengthMm);

private:
    void ensureCurrent();
    bool load(const QString& name);

    bool m_initialized = false;
    PrinterPage m_page;
    QList<PrinterPaper> m_papers;  // of the current printer
};

}  // namespace quenby
