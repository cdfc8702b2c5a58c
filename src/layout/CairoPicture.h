#pragma once

#include <QImage>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace quenby {

// A picture made into a Cairo surface once, to be painted as often as wanted. A document
// surface that is given the same one on every page stores its pixels once: the surface carries
// an id of its own (CAIRO_MIME_TYPE_UNIQUE_ID) by which a PDF surface knows it again.
class CairoPicture {
public:
    explicit CairoPicture(const QImage& image);
    ~CairoPicture();
    CairoPicture(const CairoPicture&) = delete;
    CairoPicture& operator=(const CairoPicture&) = delete;

    // Paints it with its top-left corner at (x, y), stretched over w x h in the context's user
    // units, smoothly; nothing for an empty picture or size.
    void paint(cairo_t* cr, double x, double y, double width, double height) const;

private:
    QImage m_argb;  // the pixels the surface reads, with alpha only when some are not opaque
    cairo_surface_t* m_surface = nullptr;
};

// Paints a picture with its top-left corner at (x, y), stretched over w x h in the context's
// user units, smoothly; nothing for an empty picture or size.
void PaintPicture(cairo_t* cr, const QImage& image, double x, double y, double width, double height);

}  // namespace quenby
