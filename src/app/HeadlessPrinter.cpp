/*
 * Picks the printer service for a print without a window. When a printer can be read by name or
 * found in the listing, it is the system's service. When the output goes to a file and the print
 * system cannot be reached, it is a file-only service. choose sets m_fileOnly, which service()
 * reads, so service() is meant to be called after choose.
 */
#include "app/HeadlessPrinter.h"

#include "app/HeadlessPrint.h"
#include "print/PaperSettingItems.h"
#include "print/PrintCommand.h"
#include "print/PrinterSettingsFile.h"
#include "suite/DataFolder.h"

namespace quenby {

QString HeadlessPrinter::savedPrinter(const Environment& environment)
{
    // A data-folder error gives an empty name, which stands for the print system's default.
    const DataFolder::Result folder = DataFolder::determine(environment);
    if (folder.error)
        return QString();
    const auto saved = PrinterSettingsFile::read(PrinterSettingsFile::path(folder.path, environment.programName));
    return saved ? saved->printer : QString();
}

std::optional<QString> HeadlessPrinter::choose(const QString& dataFolder, const QString& programName,
                                               const QString& toFile, PrintChoice& choice, QString* notice)
{
    if (HeadlessPrint::chooseReadablePrinter(m_system, dataFolder, programName, choice))
        return std::nullopt;
    const PrinterList printers = m_system.printers();
    // The file-only path is taken only when all three hold: a file target, a listing error, and
    // that error being NoPrintSystem. Any other error is passed to chooseSavedPrinter, which
    // returns it.
    if (toFile.isEmpty() || !printers.error || printers.error->what != Error::What::NoPrintSystem)
        return HeadlessPrint::chooseSavedPrinter(m_system, printers, dataFolder, programName, choice);
    // No driver papers: the first item, Auto-1, whatever the print dialog was left at.
    m_fileOnly = true;
    // An empty paper list, so the items come from PaperSettingItems alone; item 0 is chosen
    // whatever the saved settings say.
    const PaperSettingItems offered = PaperSettingItems::of({});
    choice.paperSettingIndex = 0;
    choice.paperSettingText = offered.items.at(0);
    choice.postcardPaperNumber = offered.postcardPaperNumber;
    if (notice)
        *notice = kFileOnlyNotice;
    return std::nullopt;
}

PrinterService& HeadlessPrinter::service()
{
    if (m_fileOnly)
        return m_fileOnlyService;
    return m_system;
}

}  // namespace quenby
