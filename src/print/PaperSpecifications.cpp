#include "print/PaperSpecifications.h"

#include <cmath>

#include "platform/PrinterService.h"

namespace quenby {

bool PaperSpecifications::isPostcardSize(const PrinterPaper& paper)
{
    // The postcard, 100 x 148 mm, as the driver measures in tenths of a millimetre.
    return std::lround(paper.widthMm * 10) == 1000 && std::lround(paper.heightMm * 10) == 1480;
}

QString PaperSpecifications::driverItem(const PrinterPaper& paper)
{
    return QStringLiteral("%1 %2").arg(paper.number, 3, 10, QLatin1Char('0')).arg(paper.name);
}

PaperSpecifications PaperSpecifications::of(PrinterService& printer, const QString& printerName)
{
    PaperSpecifications specs;
    specs.items = kFixedItems;
    // A driver that fails to answer contributes no papers; the fixed items remain.
    for (const PrinterPaper& paper : printer.papers(printerName).papers) {
        specs.items << driverItem(paper);
        if (isPostcardSize(paper))
            specs.postcardPaperNumber = paper.number;
    }
    return specs;
}

}  // namespace quenby
