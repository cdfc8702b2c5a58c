#include "platform/printing/FileOnlyPrinterService.h"

#include <cmath>

#include "platform/printing/CupsPrinterService.h"

namespace quenby {

bool FileOnlyPrinterService::setUserPaperSize(int widthUnits, int lengthUnits)
{
    if (widthUnits <= 0 || lengthUnits <= 0)
        return false;
    // In tenths of a millimetre, as a queue measures a custom size: 5669 units are 100 mm.
    const auto mm = [](int units) { return std::round(units / CupsPrinterService::kUnitsPerMm * 10) / 10; };
    m_page.useUserSize(mm(widthUnits), mm(lengthUnits), PaperMarginsMm{});
    return true;
}

bool FileOnlyPrinterService::setOrientation(PageOrientation orientation)
{
    m_page.orientation = orientation;
    return true;
}

std::optional<Error> FileOnlyPrinterService::submit(const PrinterPage&, const QString&, QIODevice&)
{
    return Error{Error::What::NoPrintSystem, QString(), QString()};
}

}  // namespace quenby
