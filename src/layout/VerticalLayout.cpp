#include "layout/VerticalLayout.h"

namespace quenby {

void LayoutVerticalPreview(const LayoutContext&, DrawingSurface&)
{
    // Placeholder until the vertical layout lands: the page stays white.
}

}  // namespace quenby
