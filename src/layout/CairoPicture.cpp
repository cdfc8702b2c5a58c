#include "layout/CairoPicture.h"

#include <cairo.h>

namespace quenby {

void PaintPicture(cairo_t* cr, const QImage& image, double x, double y, double width, double height)
{
    if (!cr || image.isNull() || width <= 0 || height <= 0)
        return;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cairo_surface_t* picture = cairo_image_surface_create_for_data(
        const_cast<uchar*>(argb.constBits()), CAIRO_FORMAT_ARGB32, argb.width(), argb.height(), int(argb.bytesPerLine()));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / argb.width(), height / argb.height());
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // A PDF surface copies the pixels when the picture is let go of, before argb is.
    cairo_surface_finish(picture);
    cairo_surface_destroy(picture);
}

}  // namespace quenby
