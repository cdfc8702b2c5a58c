#pragma once

#include <QString>

#include "platform/text/TextEngine.h"
#include "platform/text/TextPainter.h"

typedef struct _cairo cairo_t;

namespace quenby {

// Paints the lines a text engine sets on a Cairo context, in the context's current source
// colour; the context's user unit is one millimetre. The engine knows nothing of Cairo: the
// preview, the document and the stamp paint their texts through this.
class CairoTextPainter final : public TextPainter {
public:
    explicit CairoTextPainter(cairo_t* cr);

    // Paints the text as the engine sets it, as TextEngine::paint places it.
    static void paint(cairo_t* cr, const TextEngine& engine, const QString& face, double sizePt, const QString& text,
                      double xMm, double yMm, TextMode mode);

    void begin(const Placement& placement) override;
    void paintLayout(PangoLayout* layout, double x, double y) override;
    void paintGlyphs(PangoFont* font, const std::vector<LayoutGlyph>& glyphs, double x, double y) override;
    void end() override;

private:
    cairo_t* m_cr;
};

}  // namespace quenby
