#pragma once

#include "layout/AddressSheet.h"
#include "layout/DrawingSurface.h"

namespace quenby {

struct PreparedSheet;

// Prepares the column texts of the ticked blocks in the vertical face and fits their sizes to a
// paper of the given layout size, placed with the prepared sheet's preview offsets.
void PrepareVertical(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm, PreparedSheet& prepared);

// Places the addressee and the sender in vertical writing on the preview page, from the
// prepared columns at their fitted sizes.
void LayoutVerticalPreview(const LayoutContext& context, DrawingSurface& surface);

}  // namespace quenby
