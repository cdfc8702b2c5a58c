/*
 * Prints one paper's calibration page without the window, in the same order as the headless batch
 * print: start-up, paper prompts answered, drawing enabled quietly, printer chosen, then the page.
 * A failure of the choice or of the print is returned as its one-line message; a run sent to a
 * printer, with a notice pointer given, ends with the printer's waiting notice.
 */
#include "app/HeadlessCalibration.h"

#include "app/HeadlessPrinter.h"
#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "print/CalibrationPrint.h"
#include "print/PrintCommand.h"

namespace quenby {

std::optional<QString> HeadlessCalibration::run(const Environment& environment, Prompter& prompter,
                                                const FaceList& faceList, const TextEngine& engine,
                                                PrinterService& printer, int paperIndex, const QString& toFile,
                                                QString* notice)
{
    AddressDocument document(engine, prompter);
    DocumentStartUp::run(document, environment, faceList);
    // The refusal of a landscape paper the settings chose for vertical writing is said here too.
    document.answerPaperPrompts(prompter);
    document.enableDrawing(AddressDocument::Activation::Quiet);

    PrintChoice choice;
    HeadlessPrinter chosen(printer);
    if (auto error = chosen.choose(document.DataFolder(), environment.programName, toFile, choice, notice))
        return error;
    if (const auto error = CalibrationPrint::run(document, paperIndex, chosen.service(), engine, choice, toFile))
        return error->message();
    if (notice && toFile.isEmpty())
        *notice = PrintCommand::waitingNotice(printer);
    return std::nullopt;
}

}  // namespace quenby
