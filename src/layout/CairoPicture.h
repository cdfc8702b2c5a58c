#pragma once

#include <QImage>

typedef struct _cairo cairo_t;

namespace quenby {

// Paints a picture with its top-left corner at (x, y), stretched over w x h in the context's
// user units, smoothly; nothing for an empty picture or size.
void PaintPicture(cairo_t* cr, const QImage& image, double x, double y, double width, double height);

}  // namespace quenby
