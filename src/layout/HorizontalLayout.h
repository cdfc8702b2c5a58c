#pragma once

#include "layout/AddressSheet.h"
#include "layout/DrawingSurface.h"

namespace quenby {

// Places the addressee and the sender in horizontal writing. On the preview page it prepares
// the slots' texts first; on the printer page it reuses what the last preview pass prepared.
void LayoutHorizontal(const LayoutContext& context, DrawingSurface& surface);

}  // namespace quenby
