#pragma once

#include <QString>
#include <array>
#include <optional>

#include "layout/AddressSheet.h"
#include "layout/DrawingSurface.h"

namespace quenby {

struct PreparedSheet;

// Prepares the lines of the ticked blocks for horizontal writing: the texts in the chosen face,
// sized for a paper of the given layout size.
void PrepareHorizontal(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm, PreparedSheet& prepared);

// Places the addressee and the sender in horizontal writing from the prepared texts, sized again
// for the pass's paper: a printer set-up may lay the paper out larger than the preview did.
void LayoutHorizontal(const LayoutContext& context, DrawingSurface& surface);

// The characters of the addressee's seven code boxes in horizontal writing, box 1 first: the
// first seven characters of the normalised code; a box past its end gets an empty text.
std::array<QString, 7> HorizontalCodeBoxCharacters(const QString& caption);
// What the boxes show for the sheet's code as the layout prepares it; nothing when the code goes
// in line above the address.
std::optional<std::array<QString, 7>> HorizontalAddresseeCodeBoxes(const AddressSheet& sheet);

// Where the addressee block stands on a paper, before the whole-layout offsets: its top edge,
// and the line it is centred on (20 mm left of the middle on a landscape paper).
double HorizontalAddresseeTopMm(double paperHeightMm);
double HorizontalAddresseeCentreMm(double paperWidthMm, bool landscapePaper);

}  // namespace quenby
