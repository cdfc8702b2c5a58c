/*
 * Chooses the printer and paper setting for a print without a window, then runs that print. run
 * starts the document, then hands the choice of printer to HeadlessPrinter. HeadlessPrinter first
 * tries chooseReadablePrinter, which opens a printer by name, and falls back to
 * chooseSavedPrinter, which works from the full listing. Both end in chooseSavedPaper, which reads
 * the papers of the current printer, so it must come after setCurrentPrinter. The check's answer
 * is wrapped so that a refusal is remembered and ends the run quietly, without the waiting notice.
 */
#include "app/HeadlessPrint.h"

#include "app/HeadlessPrinter.h"
#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "platform/printing/PrinterService.h"
#include "postal/PostalIndex.h"
#include "print/PaperSettingItems.h"
#include "print/PrintCommand.h"
#include "print/PrinterSettingsFile.h"

namespace quenby {

std::optional<QString> HeadlessPrint::chooseSavedPrinter(PrinterService& printer, const QString& dataFolder,
                                                         const QString& programName, PrintChoice& choice)
{
    // Asks the print system for its full listing, which can be slow, then chooses from it.
    return chooseSavedPrinter(printer, printer.printers(), dataFolder, programName, choice);
}

std::optional<QString> HeadlessPrint::chooseSavedPrinter(PrinterService& printer, const PrinterList& printers,
                                                         const QString& dataFolder, const QString& programName,
                                                         PrintChoice& choice)
{
    // A listing error is returned before the settings file is read, and choice is left untouched.
    if (printers.error)
        return printers.error->message();
    const auto saved = PrinterSettingsFile::read(PrinterSettingsFile::path(dataFolder, programName));
    // Fallback order: the listed default, else the first listed name; value(0) on an empty list
    // gives an empty name, which the check below turns into NoPrinter.
    QString name = printers.defaultName.isEmpty() ? printers.names.value(0) : printers.defaultName;
    if (saved && !saved->printer.isEmpty()) {
        // No dialog shows which printer takes the job, so a saved printer that is gone is an
        // error, not a silent print on another queue.
        if (!printers.names.contains(saved->printer))
            return Error{Error::What::NoPrinter, saved->printer, QString()}.message();
        name = saved->printer;
    }
    // Also catches a default name that the listing does not contain among its names.
    if (name.isEmpty() || !printers.names.contains(name)) {
        Error none;
        none.what = Error::What::NoPrinter;
        none.subject = name;
        return none.message();
    }
    // Made current once: the papers it offers come with it.
    printer.setCurrentPrinter(name);
    chooseSavedPaper(printer, saved, choice);
    return std::nullopt;
}

bool HeadlessPrint::chooseReadablePrinter(PrinterService& printer, const QString& dataFolder,
                                          const QString& programName, PrintChoice& choice)
{
    const auto saved = PrinterSettingsFile::read(PrinterSettingsFile::path(dataFolder, programName));
    // Needs no listing: the saved name, else whatever the service reports as current. When
    // setCurrentPrinter fails, false is returned with choice untouched, so the caller can ask the
    // listing why.
    const QString name = saved && !saved->printer.isEmpty() ? saved->printer : printer.currentPrinter();
    if (name.isEmpty() || !printer.setCurrentPrinter(name))
        return false;
    chooseSavedPaper(printer, saved, choice);
    return true;
}

void HeadlessPrint::chooseSavedPaper(PrinterService& printer, const std::optional<PrinterSettings>& saved,
                                     PrintChoice& choice)
{
    const PaperSettingItems offered = PaperSettingItems::of(printer.currentPapers().papers);
    // The postcard paper number comes from the offered papers, whether or not anything was saved.
    choice.postcardPaperNumber = offered.postcardPaperNumber;
    // Example: with offered items A, B, C, a saved B gives index 1 and text B. A saved D, or no
    // settings file, gives -1, and so item 0, A.
    const qsizetype chosen = saved ? offered.items.indexOf(saved->paperSetting) : -1;
    choice.paperSettingIndex = chosen >= 0 ? int(chosen) : 0;
    choice.paperSettingText = offered.items.at(choice.paperSettingIndex);
}

std::optional<QString> HeadlessPrint::run(const Environment& environment, Prompter& prompter,
                                          const FaceList& faceList, const TextEngine& engine, PrinterService& printer,
                                          const QString& toFile, QString* notice, const ProblemAnswer& answer)
{
    AddressDocument document(engine, prompter);
    // Start-up and the paper prompts come before drawing is enabled, so the first activation draws
    // with the settings and paper already settled.
    DocumentStartUp::run(document, environment, faceList);
    // The refusal of a landscape paper the settings chose for vertical writing is said here too.
    document.answerPaperPrompts(prompter);
    document.enableDrawing(AddressDocument::Activation::Quiet);

    PrintChoice choice;
    HeadlessPrinter chosen(printer);
    // The chooser may switch to its file-only service, so the print below goes through
    // chosen.service(), not through printer.
    if (auto error = chosen.choose(document.DataFolder(), environment.programName, toFile, choice, notice))
        return error;
    // The postal index is opened only when there is an answer to hear what the check found.
    const auto postalIndex = answer ? PrintCheck::openPostalIndex() : nullptr;
    bool held = false;
    // The wrapper passes the answer's verdict through and records a refusal in held; without an
    // answer the check gets an empty ProblemAnswer.
    const PageCheck check{postalIndex.get(), answer ? ProblemAnswer([&](const QList<PrintProblem>& problems) {
                                                  held = !answer(problems);
                                                  return !held;
                                              })
                                                    : ProblemAnswer()};
    if (const auto error = PrintCommand::run(document, chosen.service(), engine, choice, environment.driveRoot, toFile, check))
        return error->message();
    // A held print returns nothing; the caller learns that it was held from its own answer object.
    if (held)
        return std::nullopt;
    // The waiting notice is asked only of the system printer, for a job it took. With a file,
    // *notice keeps whatever choose wrote, such as the file-only line.
    if (notice && toFile.isEmpty())
        *notice = PrintCommand::waitingNotice(printer);
    return std::nullopt;
}

}  // namespace quenby
