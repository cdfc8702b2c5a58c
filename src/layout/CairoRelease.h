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

// Strokes one straight line in the context's current units and colour; butt ends, so the
// line ends exactly where it is told to.
inline void StrokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width)
{
    cairo_save(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace quenby
