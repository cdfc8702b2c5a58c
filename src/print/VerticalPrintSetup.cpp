#include <QTransform>

#include "base/PaperCatalogue.h"
#include "platform/printing/PaperNumbers.h"
#include "platform/printing/PrinterService.h"
#include "print/PrintSetup.h"

namespace quenby {

namespace {

constexpr int kNoSetting = 3;
constexpr int kLongEnvelope4 = 2;
constexpr int kLongEnvelope3 = 4;

}  // namespace

// The printer page of vertical writing is always turned: the columns run down the paper
// along the page's x axis, and OffsetLeftMm runs across the paper's width against the
// horizontal adjustment, which is therefore subtracted throughout.
PrintSetupResult SetUpVerticalPrint(const PrintSetupInput& in, PrinterService& printer)
{
    const int s = in.paperSettingIndex;
    const int p = in.paperIndex;
    const double at = in.adjustTopMm, al = in.adjustLeftMm, as = in.adjustSenderMm, f = in.flapMm;
    double w = in.paperWidthMm, h = in.paperHeightMm;
    double top = 0, left = 0, sender = 0;

    printer.setOrientation(PageOrientation::Landscape);
    if (s <= 2) {
        printer.setPaperNumber(PaperNumbers::kA4);
        if (p == PaperCatalogue::kSquareEnvelope2) {
            w = 210;
            h = 297;
        }
        top = at - 2 + f;
        left = 210 - w - 2 - al;
        sender = as;
        if (s == 0) {
            printer.setUserPaperSize(PaperUnits(10 + w), PaperUnits(h + f));
            top = at + f;
            left = 10 - al;
            sender = as;
            if (p == PaperCatalogue::kNewYearCard)
                sender -= 14;
            if (p == kLongEnvelope4) {
                left -= 2.5;
                top -= 5;
            }
            if (p == kLongEnvelope3)
                left -= 1;
        } else {
            // The A4 sheet turned: the page's width runs along the sheet's length.
            const PrinterPage page = printer.page();
            const double printableWidth = page.printableWidthMm(PageOrientation::Landscape);
            const double printableHeight = page.printableHeightMm(PageOrientation::Landscape);
            left -= (printableHeight - w) / 2 + 6;
            if (s == 1)
                top += (printableWidth - h) - VerticalAuto2Correction(h, f);
        }
    } else if (s == kNoSetting) {
        top = at - 2 + f;
        left = -2 - al;
        sender = as;
    } else {
        printer.setPaperNumber(DriverPaperNumber(in.paperSettingText));
        top = at - 2;
        left = -2 - al;
        sender = as;
        if (p == kLongEnvelope3) {
            top += 2;
            left += 1;
        }
    }

    if (p <= PaperCatalogue::kNewYearCard && s <= kNoSetting && in.postcardPaperNumber != 0) {
        printer.setOrientation(PageOrientation::Landscape);
        printer.setPaperNumber(in.postcardPaperNumber);
        top = at - 2 + f;
        left = -3 - al - (s == 1 ? 2 : 0);
        sender = as - (p == PaperCatalogue::kNewYearCard ? 14 : 0);
    }
    // The return postcard's address half lies 100 mm further along the turned page.
    if (p <= PaperCatalogue::kNewYearCard && in.paperSettingText.contains(QStringLiteral("往復"))) {
        printer.setOrientation(PageOrientation::Landscape);
        left += 100;
    }

    PrintSetupResult result;
    result.offsets = {float(top), float(left), float(sender), in.senderShift};
    result.paperWidthMm = w;
    result.paperHeightMm = h;
    if (!in.stamp.isNull())
        result.stampPicture = in.stamp.transformed(QTransform().rotate(-90));
    return result;
}

}  // namespace quenby
