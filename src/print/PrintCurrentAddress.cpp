#include "print/PrintCurrentAddress.h"

#include "document/AddressDocument.h"
#include "layout/HorizontalLayout.h"
#include "layout/VerticalPrintLayout.h"
#include "print/PrintCopies.h"
#include "print/PrintSetup.h"
#include "print/PrinterDocument.h"

namespace quenby {

void DrawStamp(PrinterDocument& page, const AddressDocument& document, const PrintSetupResult& setup)
{
    const StampImage& stamp = document.stamp();
    if (!stamp.shown || setup.stampPicture.isNull())
        return;
    // The preview shows the paper at PreviewScale; the stamp prints where it lies there, at its
    // size on paper.
    const double scale = document.PreviewScale();
    const QRectF& place = stamp.place;
    const QSizeF size = stamp.naturalSizeMm;
    const PrintOffsets& offsets = setup.offsets;
    if (document.direction() == 0) {
        // The turned page of vertical writing: its x runs down the paper, its y from the
        // paper's right edge towards its left.
        const double previewWidth = document.PaperWidthMm() * scale;
        page.drawImage(setup.stampPicture, place.top() / scale + offsets.OffsetTopMm,
                       (previewWidth - place.left() - place.width()) / scale + offsets.OffsetLeftMm, size.height(),
                       size.width());
    } else {
        page.drawImage(setup.stampPicture, place.left() / scale + offsets.OffsetLeftMm,
                       place.top() / scale + offsets.OffsetTopMm, size.width(), size.height());
    }
}

void PrintCurrentAddress(PrinterDocument& page, AddressDocument& document, const PrintSetupResult& setup, int copies)
{
    // The current paper's adjustments are the current offsets already, so nothing redraws here
    // and the set-up's offsets stay in force.
    const AddressSheet sheet = document.addressSheet();
    const LayoutContext context{sheet, setup.paperWidthMm, setup.paperHeightMm, setup.offsets,
                                document.measuringSlots(), LayoutPass::Print};
    const bool vertical = sheet.Combo1 == 0;
    DrawCopies(page, copies, [&](PrinterDocument& p) {
        // The stamp first, so the text lies over it.
        DrawStamp(p, document, setup);
        if (vertical)
            LayoutVerticalPrint(context, p);
        else
            LayoutHorizontal(context, p);
    });
}

}  // namespace quenby
