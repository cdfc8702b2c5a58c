#include "base/PaperCatalogue.h"
#include "platform/printing/PaperNumbers.h"
#include "platform/printing/PrinterService.h"
#include "print/PrintSetup.h"

namespace quenby {

namespace {

constexpr int kNoSetting = 3;

// The sender corrections of the two postcards: their printed designs leave less room.
double senderCorrection(int paperIndex)
{
    if (paperIndex == PaperCatalogue::kOfficialPostcard)
        return -5;
    if (paperIndex == PaperCatalogue::kNewYearCard)
        return -14;
    return 0;
}

}  // namespace

// The printer page of horizontal writing is upright, or turned for a landscape paper. The
// printer's answers are not looked at: a rejected setting leaves the printer as it was and the
// offsets are the same either way.
PrintSetupResult SetUpHorizontalPrint(const PrintSetupInput& in, PrinterService& printer)
{
    const int s = in.paperSettingIndex;
    const bool landscape = in.landscapePaper;
    const double at = in.adjustTopMm, al = in.adjustLeftMm, as = in.adjustSenderMm, f = in.flapMm;
    double w = in.paperWidthMm, h = in.paperHeightMm;
    double top = 0, left = 0, sender = 0;

    if (s <= 2) {
        printer.setPaperNumber(PaperNumbers::kA4);
        if (in.paperIndex == PaperCatalogue::kSquareEnvelope2) {
            w = 210;
            h = 297;
        }
        top = at - 2 + (landscape ? 0 : f);
        left = al - 2 + (landscape ? f : 0);
        sender = as;
        if (s == 0) {
            if (landscape) {
                printer.setUserPaperSize(PaperUnits(10 + h), PaperUnits(10 + w + f));
                top += 10 - 210 + h;
                left -= 5;
            } else {
                printer.setUserPaperSize(PaperUnits(10 + w), PaperUnits(10 + h + f));
            }
        } else if (landscape) {
            top -= (210 - h) / 2;
        } else {
            // The paper is centred across the A4 sheet as it stands upright, whatever way the
            // printer was turned before.
            const double printableWidth = printer.page().printableWidthMm(PageOrientation::Portrait);
            left += (printableWidth - w) / 2 + 3;
        }
        top -= 3;
    } else if (s == kNoSetting) {
        top = at - 5 + (landscape ? 0 : f);
        left = al - 4 + (landscape ? f : 0);
        sender = as;
    } else {
        printer.setPaperNumber(DriverPaperNumber(in.paperSettingText));
        top = landscape ? h - 215 : at - 2;
        left = landscape ? -5 : al - 1;
        sender = as;
    }
    sender += senderCorrection(in.paperIndex);

    if (landscape) {
        printer.setOrientation(PageOrientation::Landscape);
        top += 210 - h;
    } else {
        printer.setOrientation(PageOrientation::Portrait);
    }

    // Postcards go on the driver's own postcard paper when it has one.
    if (in.paperIndex <= PaperCatalogue::kNewYearCard && s <= kNoSetting && in.postcardPaperNumber != 0) {
        printer.setPaperNumber(in.postcardPaperNumber);
        top = at - 2 + f;
        // The adjustment is subtracted here, unlike everywhere else in horizontal writing.
        left = -1.5 - al - (s == 1 ? 2 : 0);
        sender = as + senderCorrection(in.paperIndex);
    }

    PrintSetupResult result;
    result.offsets = {float(top), float(left), float(sender), in.senderShift};
    result.paperWidthMm = w;
    result.paperHeightMm = h;
    result.stampPicture = in.stamp;
    return result;
}

}  // namespace quenby
