#include "platform/text/DirectShaper.h"

#include <hb.h>
#include <pango/pangocairo.h>

#include <QList>
#include <QtGlobal>
#include <cstdint>

namespace quenby {

namespace {

struct ScriptRun {
    int start;  // bytes of the line's UTF-8
    int end;
    GUnicodeScript script;
};

std::vector<ScriptRun> ScriptRuns(const char* text, int length)
{
    std::vector<ScriptRun> runs;
    const auto real = [](GUnicodeScript script) {
        return script > G_UNICODE_SCRIPT_INHERITED && script != G_UNICODE_SCRIPT_UNKNOWN;
    };
    ScriptRun run{0, 0, G_UNICODE_SCRIPT_COMMON};
    for (const char* p = text; p < text + length; p = g_utf8_next_char(p)) {
        const GUnicodeScript script = g_unichar_get_script(g_utf8_get_char(p));
        if (real(script)) {
            if (!real(run.script)) {
                run.script = script;
            } else if (script != run.script) {
                run.end = int(p - text);
                runs.push_back(run);
                run = ScriptRun{run.end, run.end, script};
            }
        }
    }
    run.end = length;
    runs.push_back(run);
    return runs;
}

}  // namespace

bool DirectShaper::IsPlainJapanese(char32_t ch)
{
    return (ch >= 0x4E00 && ch <= 0x9FFF)      // CJK unified ideographs
           || (ch >= 0x3400 && ch <= 0x4DBF)   // extension A
           || (ch >= 0xF900 && ch <= 0xFAFF)   // compatibility ideographs
           || (ch >= 0x3041 && ch <= 0x3096)   // hiragana
           || (ch >= 0x309D && ch <= 0x309F)   // their iteration marks
           || (ch >= 0x30A1 && ch <= 0x30FA)   // katakana
           || (ch >= 0x30FC && ch <= 0x30FF)   // the long-vowel mark and the katakana marks
           || (ch >= 0xFF10 && ch <= 0xFF19)   // full-width digits
           || ch == 0x3000                     // the ideographic space
           || ch == 0x3005 || ch == 0x3006 || ch == 0x3007;  // 々 〆 〇
}

bool DirectShaper::IsPlainLatin(char32_t ch)
{
    return (ch >= '0' && ch <= '9') || ch == '-';
}

DirectShaper::DirectShaper(PangoFont* font, bool vertical, double baseline, const GlyphFace* face)
    : m_font(font), m_vertical(vertical), m_baseline(baseline), m_face(face), m_buffer(hb_buffer_create())
{
    Q_ASSERT_X(font && face, "DirectShaper", "a font and its file");
    g_object_ref(m_font);
    cairo_matrix_t matrix;
    cairo_scaled_font_get_font_matrix(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)), &matrix);
    m_fontMatrix[0] = matrix.xx;
    m_fontMatrix[1] = matrix.yx;
    m_fontMatrix[2] = matrix.xy;
    m_fontMatrix[3] = matrix.yy;
    // The features the font's pattern asks for, as Pango passes them: read once, not per line.
    hb_feature_t features[32];
    guint count = 0;
    pango_font_get_features(m_font, features, G_N_ELEMENTS(features), &count);
    m_features.assign(features, features + count);
}

DirectShaper::~DirectShaper()
{
    hb_buffer_destroy(m_buffer);
    g_object_unref(m_font);
}

bool DirectShaper::hasChar(char32_t ch) const
{
    // Asking the font goes through the font map's tables for every character; the answer for a
    // character never changes, so the basic plane's answers are kept.
    if (ch >= m_coverage.size())
        return pango_font_has_char(m_font, ch);
    if (m_coverage[ch] == Coverage::Unknown)
        m_coverage[ch] = pango_font_has_char(m_font, ch) ? Coverage::Has : Coverage::Lacks;
    return m_coverage[ch] == Coverage::Has;
}

std::optional<DirectShaper::Line> DirectShaper::shape(const QString& line) const
{
    if (line.isEmpty())
        return std::nullopt;
    for (const char32_t ch : line.toUcs4()) {
        const bool plain = IsPlainJapanese(ch) || (!m_vertical && IsPlainLatin(ch));
        if (!plain || !hasChar(ch))
            return std::nullopt;
    }
    const QByteArray utf8 = line.toUtf8();
    const char* text = utf8.constData();
    const int length = int(utf8.size());
    hb_font_t* font = pango_font_get_hb_font(m_font);
    const hb_language_t japanese = hb_language_from_string("ja", -1);

    Line shaped;
    shaped.glyphs.reserve(size_t(line.size()));
    // Pango units from the line's start: 433,493 an em at the reference size, so a long line
    // needs more than 32 bits.
    std::int64_t advance = 0;
    // Pango's script runs: a character of the common script (ー, the ideographic space, the
    // digits) joins the run it stands in, or the run after it at the line's start. None of the
    // characters taken here pairs as a bracket, so no bracket rule applies.
    const std::vector<ScriptRun> runs = ScriptRuns(text, length);
    for (const ScriptRun& run : runs) {
        const int offset = run.start;
        const int runLength = run.end - run.start;
        const GUnicodeScript script = run.script;
        // As Pango shapes an item of the line: its direction, script and language, whole
        // characters as clusters, and the paragraph around it for context.
        hb_buffer_clear_contents(m_buffer);
        hb_buffer_set_direction(m_buffer, m_vertical ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
        hb_buffer_set_script(m_buffer, hb_script_from_iso15924_tag(g_unicode_script_to_iso15924(script)));
        hb_buffer_set_language(m_buffer, japanese);
        hb_buffer_set_cluster_level(m_buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_buffer_set_flags(m_buffer, hb_buffer_flags_t((offset == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                        (offset + runLength == length ? HB_BUFFER_FLAG_EOT : 0)));
        hb_buffer_set_invisible_glyph(m_buffer, PANGO_GLYPH_EMPTY);
        hb_buffer_add_utf8(m_buffer, text, length, unsigned(offset), runLength);
        hb_shape(font, m_buffer, m_features.data(), unsigned(m_features.size()));

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &count);
        for (unsigned i = 0; i < count; ++i) {
            // A column's positions turn a quarter into the line's own axes, as Pango turns them.
            const int width = m_vertical ? -positions[i].y_advance : positions[i].x_advance;
            const int xOffset = m_vertical ? -positions[i].y_offset : positions[i].x_offset;
            const int yOffset = m_vertical ? -positions[i].x_offset : -positions[i].y_offset;
            const unsigned glyph = infos[i].codepoint;
            if (glyph != PANGO_GLYPH_EMPTY && !(glyph & PANGO_GLYPH_UNKNOWN_FLAG)) {
                LayoutGlyph placed;
                placed.face = m_face;
                placed.glyph = glyph;
                placed.x = double(advance + xOffset) / PANGO_SCALE;
                placed.y = m_baseline + double(yOffset) / PANGO_SCALE;
                std::copy(std::begin(m_fontMatrix), std::end(m_fontMatrix), placed.fontMatrix);
                if (i == 0 || infos[i].cluster != infos[i - 1].cluster) {
                    unsigned end = unsigned(offset + runLength);
                    for (unsigned j = i + 1; j < count; ++j) {
                        if (infos[j].cluster != infos[i].cluster) {
                            end = infos[j].cluster;
                            break;
                        }
                    }
                    placed.text = QString::fromUtf8(text + infos[i].cluster, qsizetype(end - infos[i].cluster));
                }
                shaped.glyphs.push_back(std::move(placed));
            }
            advance += width;
        }
    }
    shaped.length = double(advance) / PANGO_SCALE;
    return shaped;
}

}  // namespace quenby
