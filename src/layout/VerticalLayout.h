#pragma once

#include <QString>
#include <array>
#include <optional>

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

// What the code boxes show in vertical writing for the sheet's codes as the layout prepares
// them, box 1 first; nothing on a paper that sets the code as a column.
std::optional<std::array<QString, 7>> VerticalAddresseeCodeBoxes(const AddressSheet& sheet);
std::optional<std::array<QString, 7>> VerticalSenderCodeBoxes(const AddressSheet& sheet);

}  // namespace quenby
