#pragma once

#include <cairo.h>

namespace quenby {

// Lets go of a page's drawing context and its surface, finishing the surface first so that a
// document surface writes its last page. Both pointers are null afterwards.
inline void ReleaseCairo(cairo_t*& cr, cairo_surface_t*& surface)
{
    if (cr) {
        cairo_destroy(cr);
        cr = nullptr;
    }
    if (surface) {
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
}

}  // namespace quenby
