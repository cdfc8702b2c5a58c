#include "layout/CairoPicture.h"

#include <cairo.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace quenby {

namespace {

// Ids are unique within the process, so within every document drawn in it.
QByteArray NextUniqueId()
{
    static std::atomic<quint64> next{1};
    return "quenby-picture-" + QByteArray::number(next++);
}

bool IsOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

}  // namespace

CairoPicture::CairoPicture(const QImage& image)
{
    if (image.isNull())
        return;
    // An opaque picture is handed over as one: Cairo looks through every pixel of a picture with
    // alpha each time it is painted, to learn whether it needs a mask.
    const bool opaque = IsOpaque(image);
    m_argb = image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    m_surface = cairo_image_surface_create_for_data(const_cast<uchar*>(m_argb.constBits()),
                                                    opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, m_argb.width(),
                                                    m_argb.height(), int(m_argb.bytesPerLine()));
    const QByteArray id = NextUniqueId();
    auto* data = static_cast<unsigned char*>(std::malloc(size_t(id.size())));
    Q_CHECK_PTR(data);
    std::memcpy(data, id.constData(), size_t(id.size()));
    cairo_surface_set_mime_data(m_surface, CAIRO_MIME_TYPE_UNIQUE_ID, data, static_cast<unsigned long>(id.size()),
                                std::free, data);
}

CairoPicture::~CairoPicture()
{
    if (!m_surface)
        return;
    // A document surface that still holds the picture copies its pixels now, before m_argb
    // lets go of them.
    cairo_surface_finish(m_surface);
    cairo_surface_destroy(m_surface);
}

void CairoPicture::paint(cairo_t* cr, double x, double y, double width, double height) const
{
    if (!cr || !m_surface || width <= 0 || height <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / m_argb.width(), height / m_argb.height());
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void PaintPicture(cairo_t* cr, const QImage& image, double x, double y, double width, double height)
{
    if (!cr || image.isNull() || width <= 0 || height <= 0)
        return;
    CairoPicture(image).paint(cr, x, y, width, height);
}

}  // namespace quenby
