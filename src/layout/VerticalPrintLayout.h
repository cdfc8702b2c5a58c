#pragma once

#include "layout/AddressSheet.h"
#include "layout/DrawingSurface.h"

namespace quenby {

// Prints the vertical layout on the printer page, which the printer set-up has turned to
// landscape: its x axis runs down the paper and its y axis from the paper's right edge towards
// its left. Every column of the preview is printed as a line of the vertical face along x,
// which the face's turned glyphs make an upright column on the paper. The texts and sizes are
// those of the prepared sheet, fitted as the preview shows them.
void LayoutVerticalPrint(const LayoutContext& context, DrawingSurface& surface);

}  // namespace quenby
