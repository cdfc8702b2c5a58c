/*
 * Builds the paper settings offered for a printer: the four fixed items first, then one item per
 * driver paper in driver order, noting the number of the last driver paper measuring 100 x 148 mm
 * as the postcard paper.
 */
#include "print/PaperSettingItems.h"

#include <cmath>


namespace quenby {

bool PaperSettingItems::isPostcardSize(const PrinterPaper& paper)
{
    // The postcard, 100 x 148 mm, as the driver measures in tenths of a millimetre.
    return std::lround(paper.widthMm * 10) == 1000 && std::lround(paper.heightMm * 10) == 1480;
}

QString PaperSettingItems::driverItem(const PrinterPaper& paper)
{
    // The number is zero-padded to three digits, so paper 9 named A4 gives "009 A4".
    return QStringLiteral("%1 %2").arg(paper.number, 3, 10, QLatin1Char('0')).arg(paper.name);
}

PaperSettingItems PaperSettingItems::of(const QList<PrinterPaper>& driverPapers)
{
    PaperSettingItems offered;
    offered.items = kFixedItems;
    for (const PrinterPaper& paper : driverPapers) {
        offered.items << driverItem(paper);
        // A later postcard-size paper replaces an earlier one; with none, the number stays 0.
        if (isPostcardSize(paper))
            offered.postcardPaperNumber = paper.number;
    }
    return offered;
}

}  // namespace quenby
