/*
 * Carries the text engine's painting calls onto a Cairo context. begin sets up a placement's
 * transform and end undoes it, so every begin needs its end; layouts and glyph runs are drawn in
 * between, with the glyphs' characters kept where the surface can store them.
 */
#include "platform/text/CairoTextPainter.h"

#include <pango/pangocairo.h>

#include <QByteArray>
#include <QtGlobal>
#include <cmath>

#include "platform/text/LayoutGlyphs.h"

namespace quenby {

CairoTextPainter::CairoTextPainter(cairo_t* cr) : m_cr(cr)
{
    Q_ASSERT_X(cr, "CairoTextPainter", "painting needs a Cairo context");
}

void CairoTextPainter::paint(cairo_t* cr, const TextEngine& engine, const QString& face, double sizePt,
                             const QString& text, double xMm, double yMm, TextMode mode)
{
    CairoTextPainter painter(cr);
    engine.paint(painter, face, sizePt, text, xMm, yMm, mode);
}

void CairoTextPainter::begin(const Placement& placement)
{
    // This save is undone by end()'s restore, so one placement's transform never carries into the
    // next.
    cairo_save(m_cr);
    cairo_translate(m_cr, placement.xMm, placement.yMm);
    // The order is translate, then rotate, then scale, so the turn pivots at the placement point
    // and layout units become millimetres along the turned axes.
    if (placement.quarterTurns != 0)
        cairo_rotate(m_cr, placement.quarterTurns * (M_PI / 2));
    cairo_scale(m_cr, placement.mmPerUnit, placement.mmPerUnit);
}

void CairoTextPainter::end()
{
    cairo_restore(m_cr);
}

void CairoTextPainter::paintLayout(PangoLayout* layout, double x, double y)
{
    cairo_move_to(m_cr, x, y);
    pango_cairo_show_layout(m_cr, layout);
}

void CairoTextPainter::paintGlyphs(PangoFont* font, const std::vector<LayoutGlyph>& glyphs, double x, double y)
{
    // Drawn as Pango's renderer draws a run of one font.
    std::vector<cairo_glyph_t> placed;
    placed.reserve(glyphs.size());
    for (const LayoutGlyph& g : glyphs)
        placed.push_back(cairo_glyph_t{g.glyph, g.x + x, g.y + y});
    cairo_set_scaled_font(m_cr, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)));
    // A surface that cannot store text, such as an image surface, gets only the glyphs.
    if (!cairo_surface_has_show_text_glyphs(cairo_get_target(m_cr))) {
        cairo_show_glyphs(m_cr, placed.data(), int(placed.size()));
        return;
    }
    // A document keeps the characters behind the glyphs, as Pango hands them over: a column's
    // vertical forms have no character of their own in the face.
    QByteArray utf8;
    std::vector<cairo_text_cluster_t> clusters;
    for (const LayoutGlyph& g : glyphs) {
        // A glyph with empty text joins the current cluster, and the first glyph always opens one,
        // so clusters.back() exists. For example, texts "漢", "", "字" give clusters of 3 bytes with
        // 2 glyphs and 3 bytes with 1 glyph.
        if (!g.text.isEmpty() || clusters.empty()) {
            const QByteArray characters = g.text.toUtf8();
            utf8 += characters;
            clusters.push_back(cairo_text_cluster_t{int(characters.size()), 0});
        }
        ++clusters.back().num_glyphs;
    }
    cairo_show_text_glyphs(m_cr, utf8.constData(), int(utf8.size()), placed.data(), int(placed.size()),
                           clusters.data(), int(clusters.size()), cairo_text_cluster_flags_t(0));
}

}  // namespace quenby
