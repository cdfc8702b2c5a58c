/*
 * Derives the printable area from the upright sheet and its margins, swapping the axes for
 * landscape, and switches the sheet between a driver paper and a user-defined size. Both switches
 * replace number, media, size and margins together but leave the orientation alone.
 */
#include "platform/printing/PrinterPage.h"

#include "platform/printing/PrinterPaper.h"

namespace quenby {

double PrinterPage::printableWidthMm(PageOrientation asOriented) const
{
    // Margins belong to the upright sheet, so a landscape width runs along the paper's height: A4
    // with 5 mm top and bottom margins gives 297 − 10 = 287 mm.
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

void PrinterPage::usePaper(const PrinterPaper& paper)
{
    paperNumber = paper.number;
    media = paper.media;
    paperWidthMm = paper.widthMm;
    paperHeightMm = paper.heightMm;
    margins = paper.margins;
}

void PrinterPage::useUserSize(double widthMm, double heightMm, const PaperMarginsMm& userMargins)
{
    // A user-defined size has no print-system name, so media is cleared rather than left naming
    // the earlier paper.
    paperNumber = kUserDefinedPaper;
    media.clear();
    paperWidthMm = widthMm;
    paperHeightMm = heightMm;
    margins = userMargins;
}

}  // namespace quenby
