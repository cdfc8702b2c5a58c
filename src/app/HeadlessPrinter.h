#pragma once

#include <QString>
#include <optional>

#include "platform/printing/FileOnlyPrinterService.h"

namespace quenby {

class PrinterService;
struct Environment;
struct PrintChoice;

// The printer of a print without the window. A document that goes into a file needs no print
// system: when the print system cannot be reached, the file is drawn as for a printer without
// driver papers (Auto-1), and the run says so in one line. A document for a printer still needs
// the print system.
class HeadlessPrinter {
public:
    static inline const QString kFileOnlyNotice =
        QStringLiteral("印刷システムに接続できないため、プリンタなし（用紙設定 Auto-1）で PDF ファイルに書き出します。");

    explicit HeadlessPrinter(PrinterService& system) : m_system(system) {}

    // The printer a print without the window will make current: the saved one, or empty for
    // the print system's default. For asking the print system ahead.
    static QString savedPrinter(const Environment& environment);

    // The saved printer and paper setting made current (read by name when it can be, else from
    // the listing: HeadlessPrint::chooseReadablePrinter, chooseSavedPrinter), or
    // with a file and no print system the file-only printer; its line then in *notice. Returns a
    // one-line error, or nothing.
    [[nodiscard]] std::optional<QString> choose(const QString& dataFolder, const QString& programName,
                                                const QString& toFile, PrintChoice& choice, QString* notice);

    // The printer chosen: the print system's, or the file-only one.
    PrinterService& service();
    bool isFileOnly() const { return m_fileOnly; }

private:
    PrinterService& m_system;
    FileOnlyPrinterService m_fileOnlyService;
    bool m_fileOnly = false;
};

}  // namespace quenby
