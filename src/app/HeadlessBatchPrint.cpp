/*
 * Prints the address book's hand-over without the window in a fixed order: document start-up, the
 * hand-over taken quietly, the printer and paper setting chosen, then one address through the
 * print command or the whole group through the batch print. A failing step ends the run with its
 * one-line message before the next step begins. A page check wrapped around the caller's answer
 * records whether the answer held printing back; a held run returns nothing and leaves *notice
 * unset.
 */
#include "app/HeadlessBatchPrint.h"

#include "app/HeadlessPrint.h"
#include "app/HeadlessPrinter.h"
#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "postal/PostalIndex.h"
#include "print/PrintCommand.h"
#include "senders/GroupHandOff.h"

namespace quenby {

std::optional<QString> HeadlessBatchPrint::run(const Environment& environment, Prompter& prompter,
                                               const FaceList& faceList, const TextEngine& engine,
                                               PrinterService& printer, const QString& toFile,
                                               const BatchPrint::Progress& progress, QString* notice,
                                               const ProblemAnswer& answer)
{
    AddressDocument document(engine, prompter);
    DocumentStartUp::run(document, environment, faceList);
    // The refusal of a landscape paper the settings chose for vertical writing is said here too.
    document.answerPaperPrompts(prompter);
    document.enableDrawing(AddressDocument::Activation::Quiet);

    // The hand-over first: without one there is nothing to print, whatever the printer.
    GroupHandOff handOff(document, prompter);
    // Taken before the printer is chosen, so a missing hand-over is reported even when no printer
    // could be chosen.
    if (const auto error = handOff.takeOverQuietly(document.DataFolder(), document.SuiteRoot()))
        return error->message();

    PrintChoice choice;
    HeadlessPrinter chosen(printer);
    if (auto error = chosen.choose(document.DataFolder(), environment.programName, toFile, choice, notice))
        return error;

    // The postal index is opened only when there is an answer to pass its findings to; otherwise
    // the check has neither.
    const auto postalIndex = answer ? PrintCheck::openPostalIndex() : nullptr;
    bool held = false;
    // The wrapper returns what the answer returns and sets held when the answer refuses, so the
    // caller still decides and this run can tell a refusal from a print.
    const PageCheck check{postalIndex.get(), answer ? ProblemAnswer([&](const QList<PrintProblem>& problems) {
                                                  held = !answer(problems);
                                                  return !held;
                                              })
                                                    : ProblemAnswer()};
    if (!handOff.isGroup()) {
        if (const auto error = PrintCommand::run(document, chosen.service(), engine, choice, environment.driveRoot, toFile, check))
            return error->message();
        if (held)
            return std::nullopt;
    } else {
        const BatchPrint::Result result = BatchPrint::run(document, handOff, chosen.service(), engine, prompter, choice,
                                                          BatchRange::all(handOff.size()), environment.driveRoot,
                                                          progress, toFile, check);
        switch (result.outcome) {
        case BatchPrint::Outcome::Printed:
            break;
        case BatchPrint::Outcome::Held:
            return std::nullopt;
        case BatchPrint::Outcome::Failed:
            return result.error->message();
        case BatchPrint::Outcome::Cancelled:
            return QStringLiteral("印刷を中止しました");
        case BatchPrint::Outcome::Refused:
            // The quiet take-over refuses an empty group already, and the range is the whole group.
            return BatchPrint::kEmptyGroupMessage;
        }
    }
    // The waiting notice is about a job sent to a printer, so a run into a file leaves *notice as
    // the chooser left it.
    if (notice && toFile.isEmpty())
        *notice = PrintCommand::waitingNotice(printer);
    return std::nullopt;
}

}  // namespace quenby
