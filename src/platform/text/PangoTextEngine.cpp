#include "platform/text/PangoTextEngine.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include "platform/text/DirectShaper.h"
#include "platform/text/LayoutGlyphs.h"
#include "platform/text/TextPainter.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace quenby {

namespace {

// Layouts work in units of 0.01 mm: 2540 dots per inch. With 1 unit = 1 mm the glyph positions
// of mixed upright and sideways runs drift by tenths of a millimetre.
constexpr double kUnitsPerMm = 100.0;
constexpr double kResolutionDpi = 25.4 * kUnitsPerMm;
// Enough for every line of a page many times over; the cache starts again when it fills.
constexpr int kMaxShapedLines = 512;
// A layout and HarfBuzz count a line's advances in 32-bit Pango units, 433,493 for an em at the
// reference size: some 4,900 kanji overflow them. A line is shaped in pieces far shorter than
// that, so the widest characters of any face cannot overflow a piece either.
constexpr qsizetype kPieceChars = 256;

double pangoToMm(int pangoUnits)
{
    return double(pangoUnits) / PANGO_SCALE / kUnitsPerMm;
}

PangoContext* newContext(PangoFontMap* fontMap, PangoGravity gravity)
{
    PangoContext* context = pango_font_map_create_context(fontMap);
    pango_cairo_context_set_resolution(context, kResolutionDpi);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    // Every text is Japanese, whatever the user's locale: a pan-CJK face then takes its Japanese
    // forms (直, 骨, the comma in its corner) and a fallback face is chosen for Japanese.
    pango_context_set_language(context, pango_language_from_string("ja"));
    if (gravity != PANGO_GRAVITY_SOUTH) {
        // Only a strong hint makes HarfBuzz shape top to bottom with the face's vertical forms
        // (ー as a vertical stroke, 「」、。 and small kana placed for a column).
        pango_context_set_base_gravity(context, gravity);
        pango_context_set_gravity_hint(context, PANGO_GRAVITY_HINT_STRONG);
    }
    return context;
}

// The face's family ("@" dropped) at the reference size; the caller frees it.
PangoFontDescription* ReferenceDescription(const QString& face, double sizePt)
{
    PangoFontDescription* description = pango_font_description_new();
    const QByteArray family = (TextEngine::isVerticalFace(face) ? face.mid(1) : face).toUtf8();
    pango_font_description_set_family(description, family.constData());
    pango_font_description_set_size(description, int(std::lround(sizePt * PANGO_SCALE)));
    return description;
}

bool SameFontMatrix(PangoFont* a, PangoFont* b)
{
    if (!PANGO_IS_CAIRO_FONT(a) || !PANGO_IS_CAIRO_FONT(b))
        return false;
    cairo_matrix_t ma;
    cairo_matrix_t mb;
    cairo_scaled_font_get_font_matrix(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(a)), &ma);
    cairo_scaled_font_get_font_matrix(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(b)), &mb);
    return ma.xx == mb.xx && ma.yx == mb.yx && ma.xy == mb.xy && ma.yy == mb.yy;
}

}  // namespace

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

QStringList LinePieces(const QString& line, qsizetype pieceChars)
{
    const auto joinsBefore = [&line](qsizetype i) {
        const QChar c = line.at(i);
        const QChar before = line.at(i - 1);
        const char32_t u = c.unicode();
        return c.isLowSurrogate() || c.isMark() || u == 0x200D || before.unicode() == 0x200D
               || (u >= 0xFE00 && u <= 0xFE0F) || (c.isHighSurrogate() && i + 1 < line.size()
                                                   && QChar::category(QChar::surrogateToUcs4(c, line.at(i + 1)))
                                                          == QChar::Mark_NonSpacing);
    };
    QStringList pieces;
    pieceChars = std::max<qsizetype>(pieceChars, 1);
    qsizetype start = 0;
    while (line.size() - start > pieceChars) {
        qsizetype end = start + pieceChars;
        while (end < line.size() && joinsBefore(end))
            ++end;
        pieces.append(line.mid(start, end - start));
        start = end;
    }
    pieces.append(line.mid(start));
    return pieces;
}

bool IsSidewaysInColumn(char32_t ch)
{
    switch (ch) {
    // Latin-1 signs that JIS X 0208 has as full-width characters stand upright.
    case 0xA7: case 0xA8: case 0xB0: case 0xB1: case 0xB4: case 0xB6: case 0xD7: case 0xF7:
        return false;
    default:
        break;
    }
    // Of the half-width and full-width forms block, U+FFE0..U+FFE6 (￠￡￢￣￤￥￦) are the
    // full-width signs of JIS and stand upright; only the half-width forms around them turn.
    return (ch >= 0x20 && ch < 0x370) || (ch >= 0xFF61 && ch <= 0xFFDC) || (ch >= 0xFFE8 && ch <= 0xFFEE);
}

PangoTextEngine::PangoTextEngine(Shaping shaping) : m_shaping(shaping)
{
    m_fontMap = pango_cairo_font_map_new();
    m_horizontal = newContext(m_fontMap, PANGO_GRAVITY_SOUTH);
    m_vertical = newContext(m_fontMap, PANGO_GRAVITY_EAST);
}

PangoTextEngine::~PangoTextEngine()
{
    dropShapedLines();
    m_shapers.clear();
    g_object_unref(m_vertical);
    g_object_unref(m_horizontal);
    g_object_unref(m_fontMap);
}

void PangoTextEngine::dropShapedLines() const
{
    for (const auto& lines : std::as_const(m_lines)) {
        for (const ShapedLine& shaped : lines) {
            if (shaped.layout)
                g_object_unref(shaped.layout);
        }
    }
    m_lines.clear();
    m_lineCount = 0;
}

void PangoTextEngine::keepShapedLine(const QString& face, const QString& line, const ShapedLine& shaped) const
{
    QHash<QString, ShapedLine>& lines = m_lines[face];
    const qsizetype before = lines.size();
    lines.insert(line, shaped);
    m_lineCount += lines.size() - before;
}

PangoLayout* PangoTextEngine::newLayout(const QString& face, const QString& line) const
{
    const bool vertical = isVerticalFace(face);
    PangoLayout* layout = pango_layout_new(vertical ? m_vertical : m_horizontal);
    PangoFontDescription* description = ReferenceDescription(face, kReferencePt);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    // The caller splits the lines; a stray separator must not open a second line here.
    pango_layout_set_single_paragraph_mode(layout, TRUE);

    const QByteArray utf8 = line.toUtf8();
    pango_layout_set_text(layout, utf8.constData(), int(utf8.size()));
    if (vertical) {
        // Half-width runs lie sideways in a column, as a vertical face sets them.
        PangoAttrList* attributes = nullptr;
        const QList<uint> codes = line.toUcs4();
        guint byteIndex = 0;
        qsizetype i = 0;
        while (i < codes.size()) {
            const bool sideways = IsSidewaysInColumn(codes[i]);
            const guint runStart = byteIndex;
            while (i < codes.size() && IsSidewaysInColumn(codes[i]) == sideways) {
                const uint c = codes[i];
                byteIndex += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
                ++i;
            }
            if (!sideways)
                continue;
            if (!attributes)
                attributes = pango_attr_list_new();
            PangoAttribute* gravity = pango_attr_gravity_new(PANGO_GRAVITY_SOUTH);
            gravity->start_index = runStart;
            gravity->end_index = byteIndex;
            pango_attr_list_insert(attributes, gravity);
        }
        if (attributes) {
            pango_layout_set_attributes(layout, attributes);
            pango_attr_list_unref(attributes);
        }
    }
    return layout;
}

PangoTextEngine::FaceLine PangoTextEngine::faceLine(const QString& face) const
{
    auto found = m_faceLines.constFind(face);
    if (found != m_faceLines.constEnd())
        return *found;
    // An empty line carries the face's own ascent and descent, whatever fallback faces a text
    // may pull in, so every line of a text is one line height of the face. An upright line has
    // its baseline below the face's ascent; a line of turned glyphs has it in its middle, though
    // an empty line of a vertical face still names the ascent.
    PangoLayout* layout = newLayout(face, QString());
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // In whole Pango units, as the layout gives a line's baseline.
    const int baseline = isVerticalFace(face) ? logical.y + logical.height / 2 : pango_layout_get_baseline(layout);
    g_object_unref(layout);
    return *m_faceLines.insert(face, FaceLine{pangoToMm(logical.height), double(baseline) / PANGO_SCALE});
}

double PangoTextEngine::lineHeight(const QString& face) const
{
    return faceLine(face).height;
}

double PangoTextEngine::referenceEmBoxInset(const QString& face) const
{
    auto found = m_emBoxInsets.constFind(face);
    if (found != m_emBoxInsets.constEnd())
        return *found;
    // The baseline of a line of a digit, from the cell's top: the face's ascent upright; in a
    // vertical face the column's centre line, on which each upright glyph is centred.
    PangoLayout* layout = newLayout(face, QStringLiteral("０"));
    const double baseline = pangoToMm(pango_layout_get_baseline(layout));
    g_object_unref(layout);
    const double em = kReferencePt * 25.4 / 72;
    const double centre = isVerticalFace(face) ? baseline : baseline - ideographicCentreEm(face) * em;
    return *m_emBoxInsets.insert(face, centre - em / 2);
}

double PangoTextEngine::ideographicCentreEm(const QString& face) const
{
    PangoFontDescription* description = ReferenceDescription(face, kReferencePt);
    PangoFont* font = pango_context_load_font(m_horizontal, description);
    pango_font_description_free(description);
    Q_ASSERT_X(font, "PangoTextEngine::ideographicCentreEm", "fontconfig always gives some face");
    // The face's BASE table says where its em box stands; without one HarfBuzz puts it in the
    // middle of the ascent and descent.
    hb_font_t* hb = pango_font_get_hb_font(font);
    const hb_tag_t script = HB_TAG('h', 'a', 'n', 'i');
    const hb_tag_t language = HB_TAG('J', 'A', 'N', ' ');
    hb_position_t top = 0;
    hb_position_t bottom = 0;
    hb_ot_layout_get_baseline_with_fallback(hb, HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT, HB_DIRECTION_LTR,
                                            script, language, &top);
    hb_ot_layout_get_baseline_with_fallback(hb, HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT,
                                            HB_DIRECTION_LTR, script, language, &bottom);
    int xScale = 0;
    int yScale = 0;
    hb_font_get_scale(hb, &xScale, &yScale);
    g_object_unref(font);
    Q_ASSERT_X(yScale > 0, "PangoTextEngine::ideographicCentreEm", "a loaded font has a size");
    // The font's scale is its em.
    return (double(top) + double(bottom)) / 2 / yScale;
}

double PangoTextEngine::emBoxInset(const QString& face, double sizePt) const
{
    if (!(sizePt > 0) || !std::isfinite(sizePt))
        return 0;
    return referenceEmBoxInset(face) * sizePt / kReferencePt;
}

PangoTextEngine::ShapedLine PangoTextEngine::shapedLine(const QString& face, const QString& line) const
{
    if (const auto lines = m_lines.constFind(face); lines != m_lines.constEnd()) {
        if (const auto found = lines->constFind(line); found != lines->constEnd())
            return *found;
    }
    if (m_lineCount >= kMaxShapedLines)
        dropShapedLines();
    const ShapedLine shaped = line.size() > kPieceChars ? shapedPieces(face, line) : shapedPiece(face, line);
    keepShapedLine(face, line, shaped);
    return shaped;
}

bool PangoTextEngine::shapesDirectly(const QString& face, const QString& line) const
{
    if (line.isEmpty())
        return false;
    const ShapedLine shaped = shapedLine(face, line);
    if (!shaped.pieces)
        return !shaped.layout;
    return std::none_of(shaped.pieces->begin(), shaped.pieces->end(),
                        [](const LinePiece& piece) { return piece.line.layout != nullptr; });
}

PangoTextEngine::ShapedLine PangoTextEngine::shapedPiece(const QString& face, const QString& line) const
{
    ShapedLine shaped;
    if (const DirectShaper* shaper = directShaper(face)) {
        if (auto direct = shaper->shape(line)) {
            shaped.length = direct->length / kUnitsPerMm;
            shaped.font = shaper->font();
            shaped.glyphs = std::make_shared<const std::vector<LayoutGlyph>>(std::move(direct->glyphs));
            return shaped;
        }
    }
    shaped.layout = newLayout(face, line);
    PangoRectangle logical;
    pango_layout_get_extents(shaped.layout, nullptr, &logical);
    shaped.length = pangoToMm(logical.width);
    shaped.baselineShift = faceLine(face).baseline - layoutBaseline(face, shaped.layout);
    return shaped;
}

PangoTextEngine::ShapedLine PangoTextEngine::shapedPieces(const QString& face, const QString& line) const
{
    // The pieces' layouts live as long as the last copy of the line.
    auto pieces = std::shared_ptr<std::vector<LinePiece>>(new std::vector<LinePiece>, [](std::vector<LinePiece>* p) {
        for (const LinePiece& piece : *p) {
            if (piece.line.layout)
                g_object_unref(piece.line.layout);
        }
        delete p;
    });
    ShapedLine shaped;
    for (const QString& text : LinePieces(line, kPieceChars)) {
        LinePiece piece{shapedPiece(face, text), shaped.length * kUnitsPerMm};
        shaped.length += piece.line.length;
        pieces->push_back(std::move(piece));
    }
    shaped.pieces = std::move(pieces);
    return shaped;
}

TextExtent PangoTextEngine::measure(const QString& face, double sizePt, const QString& text) const
{
    if (!(sizePt > 0) || !std::isfinite(sizePt))
        return {};
    const double scale = sizePt / kReferencePt;
    const QStringList lines = SplitTextLines(text);
    double longest = 0;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            longest = std::max(longest, shapedLine(face, line).length);
    }
    TextExtent extent;
    extent.width = longest * scale;
    extent.height = double(lines.size()) * lineHeight(face) * scale;
    return extent;
}

void PangoTextEngine::paint(TextPainter& painter, const QString& face, double sizePt, const QString& text, double xMm,
                            double yMm, TextMode mode) const
{
    // A size of nothing would leave a painter with a singular matrix, and every later drawing
    // on the page would fail with it.
    if (!(sizePt > 0) || !std::isfinite(sizePt))
        return;
    // So would a place at infinity: an offset typed as 1e99 overflows the single-precision
    // offsets. Such a text lies off every page, so it is cut like any other.
    if (!std::isfinite(xMm) || !std::isfinite(yMm))
        return;
    const double height = lineHeight(face);
    const double scale = sizePt / kReferencePt;
    const QStringList lines = SplitTextLines(text);

    TextPainter::Placement placement;
    placement.xMm = xMm;
    placement.yMm = yMm;
    // A layout of a vertical face runs along its x axis with its lines stacked down its y axis
    // and its glyphs lying on their side. Turned a quarter clockwise, the text runs down the
    // page, each line stands left of the one before and the glyphs stand upright, so the
    // layout's origin is the column's top-right corner. Unturned, as the landscape printer
    // page prints a column, the paper shows the same column once it is held upright.
    if (mode == TextMode::Column)
        placement.quarterTurns = 1;
    // A turned line runs up the page: held with the page's left edge down, it reads as a line.
    else if (mode == TextMode::Turned)
        placement.quarterTurns = -1;
    placement.mmPerUnit = scale / kUnitsPerMm;
    painter.begin(placement);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const ShapedLine shaped = shapedLine(face, lines[i]);
        // Each line's logical top sits one line height below the one before; a vertical line
        // keeps its baseline at its centre and an upright one below its ascent, as Pango sets.
        const double lineTop = double(i) * height * kUnitsPerMm;
        if (!shaped.pieces) {
            paintShaped(painter, shaped, 0, lineTop);
            continue;
        }
        for (const LinePiece& piece : *shaped.pieces)
            paintShaped(painter, piece.line, piece.offset, lineTop);
    }
    painter.end();
}

void PangoTextEngine::paintShaped(TextPainter& painter, const ShapedLine& shaped, double x, double y)
{
    if (shaped.layout)
        painter.paintLayout(shaped.layout, x, y + shaped.baselineShift);
    else
        painter.paintGlyphs(shaped.font, *shaped.glyphs, x, y);
}

std::shared_ptr<const std::vector<LayoutGlyph>> PangoTextEngine::lineGlyphs(const QString& face,
                                                                           const QString& line) const
{
    ShapedLine shaped = shapedLine(face, line);
    if (shaped.glyphs)
        return shaped.glyphs;
    if (!shaped.pieces) {
        shaped.glyphs = std::make_shared<const std::vector<LayoutGlyph>>(glyphsOf(shaped));
    } else {
        std::vector<LayoutGlyph> glyphs;
        for (const LinePiece& piece : *shaped.pieces) {
            for (LayoutGlyph& g : glyphsOf(piece.line)) {
                g.x += piece.offset;
                glyphs.push_back(std::move(g));
            }
        }
        shaped.glyphs = std::make_shared<const std::vector<LayoutGlyph>>(std::move(glyphs));
    }
    keepShapedLine(face, line, shaped);
    return shaped.glyphs;
}

std::vector<LayoutGlyph> PangoTextEngine::glyphsOf(const ShapedLine& shaped) const
{
    if (shaped.glyphs)
        return *shaped.glyphs;
    std::vector<LayoutGlyph> glyphs =
        CollectLayoutGlyphs(shaped.layout, [this](PangoFont* font) { return glyphFace(font); });
    for (LayoutGlyph& g : glyphs)
        g.y += shaped.baselineShift;
    return glyphs;
}

const DirectShaper* PangoTextEngine::directShaper(const QString& face) const
{
    if (m_shaping != Shaping::Direct)
        return nullptr;
    auto found = m_shapers.constFind(face);
    if (found != m_shapers.constEnd())
        return found->get();
    std::shared_ptr<DirectShaper> shaper;
    // The face's first font, as the layout loads it; and where the layout puts the baseline of a
    // line in that font, which is the same for every line of it.
    const bool vertical = isVerticalFace(face);
    PangoLayout* probe = newLayout(face, QStringLiteral("一"));
    PangoLayoutLine* line = pango_layout_get_line_readonly(probe, 0);
    if (line && line->runs) {
        PangoFont* font = static_cast<PangoGlyphItem*>(line->runs->data)->item->analysis.font;
        const GlyphFace* file = font ? glyphFace(font) : nullptr;
        // Only the fontset's first font: a fallback would take over only what the first lacks.
        PangoFont* first = firstFont(face);
        // The layout's font is its own instance (its description names the gravity): the same
        // file at the same size and turn is the same font.
        const bool isFirst = first && glyphFace(first) == file && SameFontMatrix(first, font);
        if (first)
            g_object_unref(first);
        if (isFirst && file && PANGO_IS_CAIRO_FONT(font)) {
            const double baseline = double(pango_layout_get_baseline(probe)) / PANGO_SCALE;
            shaper = std::make_shared<DirectShaper>(font, vertical, baseline, file);
        }
    }
    g_object_unref(probe);
    return m_shapers.insert(face, shaper)->get();
}

PangoFont* PangoTextEngine::firstFont(const QString& face) const
{
    const bool vertical = isVerticalFace(face);
    PangoFontDescription* description = ReferenceDescription(face, kReferencePt);
    if (vertical)
        pango_font_description_set_gravity(description, PANGO_GRAVITY_EAST);
    PangoFont* first = pango_context_load_font(vertical ? m_vertical : m_horizontal, description);
    pango_font_description_free(description);
    return first;
}

const GlyphFace* PangoTextEngine::firstGlyphFace(const QString& face) const
{
    auto found = m_firstFaces.constFind(face);
    if (found != m_firstFaces.constEnd())
        return *found;
    PangoFont* first = firstFont(face);
    const GlyphFace* file = first ? glyphFace(first) : nullptr;
    if (first)
        g_object_unref(first);
    return *m_firstFaces.insert(face, file);
}

double PangoTextEngine::layoutBaseline(const QString& face, PangoLayout* layout) const
{
    // Pango sets a run of another face on a baseline of its own, moving the runs of the face by
    // their y offset: the face's runs give the baseline its characters stand on. A line with no
    // run of the face keeps the line's.
    const GlyphFace* own = firstGlyphFace(face);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    int baseline = pango_layout_iter_get_baseline(iter);
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (own && run && run->item->analysis.font && glyphFace(run->item->analysis.font) == own) {
            baseline = pango_layout_iter_get_baseline(iter) - run->y_offset;
            break;
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return double(baseline) / PANGO_SCALE;
}

const GlyphFace* PangoTextEngine::glyphFace(PangoFont* font) const
{
    if (!PANGO_IS_FC_FONT(font))
        return nullptr;
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    FcChar8* file = nullptr;
    int index = 0;
    if (!pattern || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
        return nullptr;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    // The upper half of the index numbers a named instance of a variable face; the face is the lower.
    auto key = std::make_pair(QByteArray(reinterpret_cast<const char*>(file)), unsigned(index) & 0xFFFFu);
    std::unique_ptr<GlyphFace>& found = m_glyphFaces[key];
    if (!found)
        found = std::make_unique<GlyphFace>(GlyphFace{key.first, key.second});
    return found.get();
}

void PangoTextEngine::placeGlyphs(const QString& face, double sizePt, const QString& text, double xMm, double yMm,
                                  TextMode mode, const GlyphSink& sink) const
{
    // As paint(): nothing for a size or a place that no page can show.
    if (!(sizePt > 0) || !std::isfinite(sizePt) || !std::isfinite(xMm) || !std::isfinite(yMm))
        return;
    const double height = lineHeight(face);
    const double k = sizePt / kReferencePt / kUnitsPerMm;
    // Layout units to mm, as paint() turns the painter: a column a quarter clockwise, a turned
    // line a quarter anticlockwise.
    const bool column = mode == TextMode::Column;
    const bool turned = mode == TextMode::Turned;
    const double xx = column || turned ? 0 : k;
    const double yx = column ? k : turned ? -k : 0;
    const double xy = column ? -k : turned ? k : 0;
    const double yy = xx;
    const QStringList lines = SplitTextLines(text);
    PlacedGlyph placed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const auto glyphs = lineGlyphs(face, lines[i]);
        const double lineTop = double(i) * height * kUnitsPerMm;
        for (const LayoutGlyph& g : *glyphs) {
            const double gx = g.x;
            const double gy = g.y + lineTop;
            // The em square's x axis as the font matrix sets it, and its y axis turned up.
            const double ex = g.fontMatrix[0];
            const double ey = g.fontMatrix[1];
            const double ux = -g.fontMatrix[2];
            const double uy = -g.fontMatrix[3];
            placed.face = g.face;
            placed.glyph = g.glyph;
            placed.matrix[0] = xx * ex + xy * ey;
            placed.matrix[1] = yx * ex + yy * ey;
            placed.matrix[2] = xx * ux + xy * uy;
            placed.matrix[3] = yx * ux + yy * uy;
            placed.matrix[4] = xMm + xx * gx + xy * gy;
            placed.matrix[5] = yMm + yx * gx + yy * gy;
            placed.text = g.text;
            placed.missing = g.missing;
            std::copy(std::begin(g.box), std::end(g.box), placed.box);
            sink(placed);
        }
    }
}

}  // namespace quenby
