#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/text/LayoutGlyphs.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFont PangoFont;
typedef struct hb_buffer_t hb_buffer_t;
typedef struct hb_feature_t hb_feature_t;

namespace quenby {

// Shapes a line of Japanese text straight with HarfBuzz, without a PangoLayout, where that
// gives what Pango's layout gives: every character a kanji, a kana or one of the few signs
// that stand upright in both writing directions, all in the face's first font. Runs split
// where Pango splits them (its script runs), each shaped as Pango shapes an item, so the glyphs,
// their places and the line's length are Pango's own. Any other line is left to the layout:
// shape() then gives nothing. A layout costs seven times the shaping alone, and a group of
// addresses brings new lines on every card.
class DirectShaper {
public:
    struct Line {
        std::vector<LayoutGlyph> glyphs;
        double length = 0;  // layout units along the line
    };

    // `font` is the face's first font as the context loads it; `baseline` (layout units) where
    // the layout puts the baseline of a line in that font.
    DirectShaper(PangoFont* font, bool vertical, double baseline, const GlyphFace* face);
    ~DirectShaper();
    DirectShaper(const DirectShaper&) = delete;
    DirectShaper& operator=(const DirectShaper&) = delete;

    std::optional<Line> shape(const QString& line) const;
    PangoFont* font() const { return m_font; }

    // Whether Pango sets the character upright in its own run, in either direction, as a kanji is.
    static bool IsPlainJapanese(char32_t ch);
    // Digits and the hyphen, which a horizontal line sets in its own runs as well.
    static bool IsPlainLatin(char32_t ch);

private:
    enum class Coverage : unsigned char { Unknown, Has, Lacks };
    bool hasChar(char32_t ch) const;

    PangoFont* m_font;
    bool m_vertical;
    double m_baseline;
    const GlyphFace* m_face;
    double m_fontMatrix[4] = {};
    hb_buffer_t* m_buffer;
    std::vector<hb_feature_t> m_features;
    mutable std::vector<Coverage> m_coverage = std::vector<Coverage>(0x10000, Coverage::Unknown);
};

}  // namespace quenby
