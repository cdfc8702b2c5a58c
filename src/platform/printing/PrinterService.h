#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "base/Error.h"
#include "platform/printing/PrinterPage.h"
#include "platform/printing/PrinterPaper.h"

namespace quenby {

struct PrinterList {
    QStringList names;  // device names, in the order the print system lists them
    QString defaultName;
    std::optional<Error> error;
};

struct PrinterPapers {
    QList<PrinterPaper> papers;  // in the driver's order
    std::optional<Error> error;
};

// The printers of the machine and the current printer, the one every job prints on. Settings
// that the printer rejects return false and leave the earlier setting in force.
class PrinterService {
public:
    virtual ~PrinterService() = default;

    virtual PrinterList printers() = 0;
    // The current printer's device name; at first the default printer.
    virtual QString currentPrinter() = 0;
    // Makes the installed printer of that name current, with its default paper, upright.
    virtual bool setCurrentPrinter(const QString& name) = 0;
    virtual PrinterPapers papers(const QString& printer) = 0;
    // The current printer's papers as they were read when it became current: one set-up asks
    // the print system once.
    virtual PrinterPapers currentPapers() = 0;

    virtual bool setPaperNumber(int number) = 0;
    // A user-defined paper (number 256); sizes in 1/1440 inch, the width the short side.
    virtual bool setUserPaperSize(int widthUnits, int lengthUnits) = 0;
    virtual bool setOrientation(PageOrientation orientation) = 0;
    virtual PrinterPage page() = 0;

    // Hands a finished PDF document to the page's printer as one job, whole or not at all. The
    // document is read from the device's current place to its end.
    [[nodiscard]] virtual std::optional<Error> submit(const PrinterPage& page, const QString& title, QIODevice& pdf) = 0;
    // The print system's web page of a printer, for its options when the desktop has no dialog.
    virtual QUrl webPage(const QString& printer) const = 0;
    // Whether the printer's queue is stopped (paused), so a job it took waits.
    virtual bool isStopped(const QString& printer) = 0;
};

}  // namespace quenby
