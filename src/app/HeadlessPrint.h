#pragma once

#include <QString>
#include <optional>

#include "platform/core/Environment.h"
#include "print/PrintCheck.h"

namespace quenby {

class FaceList;
class PrinterService;
struct PrinterList;
class Prompter;
class TextEngine;
struct PrintChoice;
struct PrinterSettings;

// Printing without the window, for scripts and checks: the document's start-up as the headless
// render runs it, then the current address printed as the print command prints it after
// "印刷開始", with the printer and the paper setting of the printer settings file (the
// current printer and "000 Auto-1" when there is none; a saved printer that no longer exists
// is an error), one copy. With a file, the very
// document that would be submitted is written there instead; a file needs no print system
// (HeadlessPrinter). Returns a one-line error, or nothing; a job taken by a stopped queue leaves
// that notice in *notice. With an answer, the page is checked first (with the postal index when
// there is one) and the answer decides on what it found.
class HeadlessPrint {
public:
    // The printer and the paper setting saved by the print dialog, made the current printer, as
    // the choice of a print without the dialog; or a one-line error.
    [[nodiscard]] static std::optional<QString> chooseSavedPrinter(PrinterService& printer, const QString& dataFolder,
                                                                   const QString& programName, PrintChoice& choice);
    // The same from the printers the print system listed already.
    [[nodiscard]] static std::optional<QString> chooseSavedPrinter(PrinterService& printer, const PrinterList& printers,
                                                                   const QString& dataFolder, const QString& programName,
                                                                   PrintChoice& choice);

    // The saved printer, or the current (default) one, made current when it can be read by name,
    // with the saved paper setting: no listing of every printer. False when it cannot: then
    // the listing tells why (chooseSavedPrinter).
    [[nodiscard]] static bool chooseReadablePrinter(PrinterService& printer, const QString& dataFolder,
                                                    const QString& programName, PrintChoice& choice);

    [[nodiscard]] static std::optional<QString> run(const Environment& environment, Prompter& prompter,
                                                    const FaceList& faceList, const TextEngine& engine,
                                                    PrinterService& printer, const QString& toFile,
                                                    QString* notice = nullptr, const ProblemAnswer& answer = {});

private:
    // The saved paper setting among the current printer's; the first item when it is not there.
    static void chooseSavedPaper(PrinterService& printer, const std::optional<PrinterSettings>& saved,
                                 PrintChoice& choice);
};

}  // namespace quenby
