#include "layout/PreviewPage.h"

#include <cairo.h>

#include "layout/CairoRelease.h"
#include "platform/text/CairoTextPainter.h"

#include <QtGlobal>

namespace quenby {

PreviewPage::PreviewPage(const TextEngine& engine) : DrawingSurface(engine)
{
    resize(1, 1, QSize(1, 1));
}

PreviewPage::~PreviewPage()
{
    detachCairo();
}

void PreviewPage::resize(double widthMm, double heightMm, QSize pixels)
{
    Q_ASSERT_X(widthMm > 0 && heightMm > 0, "PreviewPage::resize", "a page has a size");
    detachCairo();
    m_widthMm = widthMm;
    m_heightMm = heightMm;
    m_image = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    attachCairo();
    clear();
}

void PreviewPage::clear()
{
    if (!m_image.isDetached()) {
        // The pixels handed out stay as they were; a cleared page needs none of them.
        detachCairo();
        m_image = QImage(m_image.size(), QImage::Format_RGB32);
        attachCairo();
    }
    m_image.fill(Qt::white);
}

void PreviewPage::attachCairo()
{
    // Cairo's RGB24 is Qt's RGB32: 32-bit words, the top byte unused. The non-const bits() gives
    // this image pixels of its own, so a copy handed out earlier stays as it was.
    m_surface = cairo_image_surface_create_for_data(m_image.bits(), CAIRO_FORMAT_RGB24, m_image.width(),
                                                    m_image.height(), int(m_image.bytesPerLine()));
    m_cr = cairo_create(m_surface);
    cairo_scale(m_cr, m_image.width() / m_widthMm, m_image.height() / m_heightMm);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
}

void PreviewPage::detachCairo()
{
    ReleaseCairo(m_cr, m_surface);
}

void PreviewPage::drawText(const QString& text, double xMm, double yMm, TextMode mode)
{
    if (!m_image.isDetached()) {
        // Someone holds the image as drawn so far: draw on a copy of our own.
        detachCairo();
        attachCairo();
    }
    CairoTextPainter::paint(m_cr, engine(), FontName, FontSize, text, xMm, yMm, mode);
    cairo_surface_flush(m_surface);
}

void PreviewPage::drawLine(double x1, double y1, double x2, double y2)
{
    if (!m_image.isDetached()) {
        detachCairo();
        attachCairo();
    }
    StrokeLine(m_cr, x1, y1, x2, y2, LineWidthMm);
    cairo_surface_flush(m_surface);
}

}  // namespace quenby
