#include "app/HeadlessPrint.h"

#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "platform/PrinterService.h"
#include "print/PaperSettingItems.h"
#include "print/PrintCommand.h"
#include "print/PrinterSettingsFile.h"

namespace quenby {

std::optional<QString> HeadlessPrint::run(const Environment& environment, Prompter& prompter,
                                          const FaceList& faceList, const TextEngine& engine, PrinterService& printer,
                                          const QString& toFile)
{
    AddressDocument document(engine, prompter);
    DocumentStartUp::run(document, environment, faceList);
    document.enableDrawing(AddressDocument::Activation::Quiet);

    const PrinterList printers = printer.printers();
    if (printers.error)
        return printers.error->message();
    const auto saved = PrinterSettingsFile::read(PrinterSettingsFile::path(document.DataFolder(), environment.programName));
    QString name = printer.currentPrinter();
    if (saved && printers.names.contains(saved->printer))
        name = saved->printer;
    if (name.isEmpty() || !printers.names.contains(name)) {
        Error none;
        none.what = Error::What::NoPrinter;
        none.subject = name;
        return none.message();
    }
    printer.setCurrentPrinter(name);

    const PaperSettingItems offered = PaperSettingItems::of(printer, name);
    PrintChoice choice;
    choice.postcardPaperNumber = offered.postcardPaperNumber;
    const qsizetype chosen = saved ? offered.items.indexOf(saved->paperSetting) : -1;
    choice.paperSettingIndex = chosen >= 0 ? int(chosen) : 0;
    choice.paperSettingText = offered.items.at(choice.paperSettingIndex);
    if (const auto error = PrintCommand::run(document, printer, engine, choice, environment.driveRoot, toFile))
        return error->message();
    return std::nullopt;
}

}  // namespace quenby
