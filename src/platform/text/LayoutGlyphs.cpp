#include "platform/text/LayoutGlyphs.h"

#include <pango/pangocairo.h>

#include <QtGlobal>

namespace quenby {

namespace {

struct CollectorState {
    std::vector<LayoutGlyph>* glyphs = nullptr;
    const std::function<const GlyphFace*(PangoFont*)>* faceOf = nullptr;
};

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
    int advance = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& info = glyphs->glyphs[i];
        if (info.glyph != PANGO_GLYPH_EMPTY && !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG)) {
            quenby::LayoutGlyph placed;
            placed.face = face;
            placed.glyph = info.glyph;
            placed.x = baseX + double(advance + info.geometry.x_offset) / PANGO_SCALE;
            placed.y = baseY + double(info.geometry.y_offset) / PANGO_SCALE;
            placed.fontMatrix[0] = fontMatrix.xx;
            placed.fontMatrix[1] = fontMatrix.yx;
            placed.fontMatrix[2] = fontMatrix.xy;
            placed.fontMatrix[3] = fontMatrix.yy;
            placed.text = std::move(clusterText[size_t(i)]);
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
    CollectorState state{&glyphs, &faceOf};
    auto* collector = static_cast<QuenbyGlyphCollector*>(g_object_new(quenby_glyph_collector_get_type(), nullptr));
    collector->state = &state;
    pango_renderer_draw_layout(PANGO_RENDERER(collector), layout, 0, 0);
    g_object_unref(collector);
    return glyphs;
}

}  // namespace quenby
