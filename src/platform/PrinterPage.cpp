/*
 * Gives the printable area of a PrinterPage in millimetres, either as the page's own orientation
 * sets it or as a given orientation would set it.
 */
#include "platform/PrinterPage.h"

namespace quenby {

double PrinterPage::printableWidthMm(PageOrientation asOriented) const
{
    // Landscape turns the paper, so width comes from height: paper 100×148 mm with 5 mm margins
    // gives 138 mm wide, 90 mm high.
    if (asOriented == PageOrientation::Landscape)
        return paperHeightMm - margins.top - margins.bottom;
    return paperWidthMm - margins.left - margins.right;
}

double PrinterPage::printableHeightMm(PageOrientation asOriented) const
{
    if (asOriented == PageOrientation::Landscape)
        return paperWidthMm - margins.left - margins.right;
    return paperHeightMm - margins.top - margins.bottom;
}

double PrinterPage::printableWidthMm() const
{
    return printableWidthMm(orientation);
}

double PrinterPage::printableHeightMm() const
{
    return printableHeightMm(orientation);
}

}  // namespace quenby
