#include "platform/text/LayoutGlyphs.h"

#include <pango/pangocairo.h>

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quenby {

namespace {

struct CollectorState {
    std::vector<LayoutGlyph>* glyphs = nullptr;
    double lineTop = 0;  // the line's logical extent across it, layout units
    double lineHeight = 0;
    const std::function<const GlyphFace*(PangoFont*)>* faceOf = nullptr;
};

// The box of a character no face has: its cell on the line, a little inside, in the em square
// of its glyph with y up, so that it turns and scales with the glyphs around it. `cell` is
// x, y, width, height in layout units; `origin` the glyph's place.
void MissingBox(const double cell[4], double originX, double originY, const cairo_matrix_t& fontMatrix, double box[4])
{
    const double inset = 0.1 * std::min(cell[2], cell[3]);
    cairo_matrix_t toEm = fontMatrix;
    if (cairo_matrix_invert(&toEm) != CAIRO_STATUS_SUCCESS)
        return;
    double x1 = cell[0] + inset - originX, y1 = cell[1] + inset - originY;
    double x2 = cell[0] + cell[2] - inset - originX, y2 = cell[1] + cell[3] - inset - originY;
    cairo_matrix_transform_distance(&toEm, &x1, &y1);
    cairo_matrix_transform_distance(&toEm, &x2, &y2);
    box[0] = std::min(x1, x2);
    box[1] = std::min(-y1, -y2);
    box[2] = std::fabs(x2 - x1);
    box[3] = std::fabs(y2 - y1);
}

}  // namespace

}  // namespace quenby

extern "C" {

// A renderer that draws nothing and writes down where each glyph goes.
struct QuenbyGlyphCollector {
    PangoRenderer parent;
    quenby::CollectorState* state;
};

struct QuenbyGlyphCollectorClass {
    PangoRendererClass parent_class;
};

G_DEFINE_TYPE(QuenbyGlyphCollector, quenby_glyph_collector, PANGO_TYPE_RENDERER)

static void quenby_glyph_collector_draw_glyph_item(PangoRenderer* renderer, const char* text,
                                                   PangoGlyphItem* item, int x, int y)
{
    quenby::CollectorState* state = reinterpret_cast<QuenbyGlyphCollector*>(renderer)->state;
    PangoFont* font = item->item->analysis.font;
    const PangoGlyphString* glyphs = item->glyphs;
    if (!font || glyphs->num_glyphs == 0)
        return;
    const quenby::GlyphFace* face = (*state->faceOf)(font);
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!face || !scaled)
        return;
    cairo_matrix_t fontMatrix;
    cairo_scaled_font_get_font_matrix(scaled, &fontMatrix);

    // Each cluster's characters go with its first glyph, for a reader of the document's text.
    std::vector<QString> clusterText(size_t(glyphs->num_glyphs));
    if (text) {
        PangoGlyphItemIter cluster;
        for (gboolean more = pango_glyph_item_iter_init_start(&cluster, item, text); more;
             more = pango_glyph_item_iter_next_cluster(&cluster)) {
            if (cluster.start_glyph >= 0 && cluster.start_glyph < glyphs->num_glyphs)
                clusterText[size_t(cluster.start_glyph)] =
                    QString::fromUtf8(text + cluster.start_index, cluster.end_index - cluster.start_index);
        }
    }

    // As Pango's Cairo renderer places them: the run's origin, plus the advances before the
    // glyph and its own offset.
    const double baseX = double(x) / PANGO_SCALE;
    const double baseY = double(y) / PANGO_SCALE;
    std::int64_t advance = 0;  // summed wide, as the direct shaper sums a line
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& info = glyphs->glyphs[i];
        // A character no face has is a box where Pango draws its hex box, so a print shows
        // where one is; an unknown space stays a space.
        const bool missing = (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) && info.glyph != (0x20 | PANGO_GLYPH_UNKNOWN_FLAG);
        if (info.glyph != PANGO_GLYPH_EMPTY && (missing || !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG))) {
            quenby::LayoutGlyph placed;
            placed.face = face;
            placed.glyph = missing ? 0 : info.glyph;
            placed.missing = missing;
            placed.x = baseX + double(advance + info.geometry.x_offset) / PANGO_SCALE;
            placed.y = baseY + double(info.geometry.y_offset) / PANGO_SCALE;
            placed.fontMatrix[0] = fontMatrix.xx;
            placed.fontMatrix[1] = fontMatrix.yx;
            placed.fontMatrix[2] = fontMatrix.xy;
            placed.fontMatrix[3] = fontMatrix.yy;
            placed.text = std::move(clusterText[size_t(i)]);
            if (missing) {
                const double cell[4] = {baseX + double(advance) / PANGO_SCALE, state->lineTop,
                                        double(info.geometry.width) / PANGO_SCALE, state->lineHeight};
                quenby::MissingBox(cell, placed.x, placed.y, fontMatrix, placed.box);
            }
            state->glyphs->push_back(std::move(placed));
        }
        advance += info.geometry.width;
    }
}

static void quenby_glyph_collector_class_init(QuenbyGlyphCollectorClass* klass)
{
    PANGO_RENDERER_CLASS(klass)->draw_glyph_item = quenby_glyph_collector_draw_glyph_item;
}

static void quenby_glyph_collector_init(QuenbyGlyphCollector* self)
{
    self->state = nullptr;
}

}  // extern "C"

namespace quenby {

std::vector<LayoutGlyph> CollectLayoutGlyphs(PangoLayout* layout,
                                             const std::function<const GlyphFace*(PangoFont*)>& faceOf)
{
    Q_ASSERT_X(layout, "CollectLayoutGlyphs", "a layout to walk");
    std::vector<LayoutGlyph> glyphs;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    CollectorState state{&glyphs, double(logical.y) / PANGO_SCALE, double(logical.height) / PANGO_SCALE, &faceOf};
    auto* collector = static_cast<QuenbyGlyphCollector*>(g_object_new(quenby_glyph_collector_get_type(), nullptr));
    collector->state = &state;
    pango_renderer_draw_layout(PANGO_RENDERER(collector), layout, 0, 0);
    g_object_unref(collector);
    return glyphs;
}

}  // namespace quenby
