#pragma once

#include <QImage>
#include <QSize>

#include "layout/DrawingSurface.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace quenby {

// The off-screen preview page Picture5: a page of W x H mm drawn in millimetres into an image
// of a given pixel size, black ink on white. Text paints its glyphs only, never a background.
class PreviewPage final : public DrawingSurface {
public:
    explicit PreviewPage(const TextEngine& engine);
    ~PreviewPage() override;

    // Sizes the page to W x H mm drawn into an image of `pixels`, clears it to white and sets
    // the ink to black. The density may differ between the axes when the image's shape does.
    void resize(double widthMm, double heightMm, QSize pixels);
    void clear();

    double widthMm() const { return m_widthMm; }
    double heightMm() const { return m_heightMm; }
    QSize pixelSize() const { return m_image.size(); }
    // The page as drawn so far. A copy handed out keeps its pixels: the page draws on pixels of
    // its own from then on.
    QImage image() const { return m_image; }

protected:
    void drawText(const QString& text, double xMm, double yMm, TextMode mode) override;
    void drawLine(double x1, double y1, double x2, double y2) override;

private:
    void attachCairo();
    void detachCairo();

    QImage m_image;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    double m_widthMm = 0;
    double m_heightMm = 0;
};

}  // namespace quenby
