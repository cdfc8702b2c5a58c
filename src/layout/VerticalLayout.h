#pragma once

#include "layout/AddressSheet.h"
#include "layout/DrawingSurface.h"

namespace quenby {

// Places the addressee and the sender in vertical writing on the preview page and leaves the
// column texts and their fitted sizes in the slots for the printer pass.
void LayoutVerticalPreview(const LayoutContext& context, DrawingSurface& surface);

}  // namespace quenby
