#include "print/PrintCurrentAddress.h"

#include "document/AddressDocument.h"
#include "layout/HorizontalLayout.h"
#include "layout/PreparedSheet.h"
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
    // The stamp prints where it lies on the paper, at its size on paper.
    const QRectF& place = stamp.place;
    const QSizeF size = stamp.naturalSizeMm;
    const PrintOffsets& offsets = setup.offsets;
    if (document.writingDirection() == WritingDirection::Vertical) {
        // The turned page of vertical writing: its x runs down the paper, its y from the
        // paper's right edge towards its left.
        page.drawImage(setup.stampPicture, place.top() + offsets.OffsetTopMm,
                       document.PaperWidthMm() - place.right() + offsets.OffsetLeftMm, size.height(), size.width());
    } else {
        page.drawImage(setup.stampPicture, place.left() + offsets.OffsetLeftMm, place.top() + offsets.OffsetTopMm,
                       size.width(), size.height());
    }
}

void PrintCurrentAddress(PrinterDocument& page, const AddressDocument& document, const PrintSetupResult& setup, int copies)
{
    // The set-up's offsets are in force; the texts and sizes are those the preview shows. The
    // blocks are laid out apart: the sender is the same on every page of a group, so the
    // document keeps it once and each page refers to it.
    AddressSheet addressee = document.addressSheet();
    AddressSheet sender = addressee;
    addressee.ticked.sender = false;
    sender.ticked.addressee = false;
    const auto context = [&](const AddressSheet& sheet) {
        return LayoutContext{sheet, setup.paperWidthMm, setup.paperHeightMm, setup.offsets, document.preparedSheet(),
                             LayoutPass::Print};
    };
    const LayoutContext addresseeContext = context(addressee);
    const LayoutContext senderContext = context(sender);
    const auto layOut = addressee.direction == WritingDirection::Vertical ? &LayoutVerticalPrint : &LayoutHorizontal;
    DrawCopies(page, copies, [&](PrinterDocument& p) {
        // The stamp first, so the text lies over it.
        DrawStamp(p, document, setup);
        layOut(addresseeContext, p);
        p.drawShared([&](DrawingSurface& s) { layOut(senderContext, s); });
    });
}

}  // namespace quenby
