#include "print/PrintCurrentAddress.h"

#include "document/AddressDocument.h"
#include "layout/HorizontalLayout.h"
#include "layout/VerticalPrintLayout.h"
#include "print/PrintCopies.h"
#include "print/PrintSetup.h"
#include "print/PrinterDocument.h"

namespace quenby {

void PrintCurrentAddress(PrinterDocument& page, AddressDocument& document, const PrintSetupResult& setup, int copies)
{
    // The current paper's adjustments are the current offsets already, so nothing redraws here
    // and the set-up's offsets stay in force.
    const AddressSheet sheet = document.addressSheet();
    const LayoutContext context{sheet, setup.paperWidthMm, setup.paperHeightMm, setup.offsets,
                                document.measuringSlots(), LayoutPass::Print};
    const bool vertical = sheet.Combo1 == 0;
    DrawCopies(page, copies, [&](PrinterDocument& p) {
        if (vertical)
            LayoutVerticalPrint(context, p);
        else
            LayoutHorizontal(context, p);
    });
}

}  // namespace quenby
