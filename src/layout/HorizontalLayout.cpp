#include "layout/HorizontalLayout.h"

namespace quenby {

void LayoutHorizontal(const LayoutContext&, DrawingSurface&)
{
    // Placeholder until the horizontal layout lands: the page stays white.
}

}  // namespace quenby
