#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "platform/text/TextEngine.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFont PangoFont;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoLayout PangoLayout;

namespace quenby {

struct LayoutGlyph;
class DirectShaper;

// The text engine on Pango and Cairo. Every line is shaped once, at a reference size, and
// scaled geometrically to the size asked for: with hinting and glyph-position rounding off the
// metrics are linear in the size, while a font instance for a size never used before costs far
// more (about 1.7 ms) than a keystroke may take. measure() and draw() so agree exactly.
// A size that is not a positive number measures as nothing and draws nothing.
class PangoTextEngine final : public TextEngine {
public:
    // How a new line is shaped: straight with HarfBuzz where that gives what Pango's layout
    // gives (DirectShaper), or always through a layout, as the other is checked against.
    enum class Shaping { Direct, LayoutOnly };

    explicit PangoTextEngine(Shaping shaping = Shaping::Direct);
    ~PangoTextEngine() override;
    PangoTextEngine(const PangoTextEngine&) = delete;
    PangoTextEngine& operator=(const PangoTextEngine&) = delete;

    TextExtent measure(const QString& face, double sizePt, const QString& text) const override;
    double emBoxInset(const QString& face, double sizePt) const override;
    void draw(cairo_t* cr, const QString& face, double sizePt, const QString& text, double xMm, double yMm,
              TextMode mode) const override;
    void placeGlyphs(const QString& face, double sizePt, const QString& text, double xMm, double yMm, TextMode mode,
                     const GlyphSink& sink) const override;

    // The point size at which every line is shaped.
    static constexpr double kReferencePt = 12.0;

private:
    struct ShapedLine {
        PangoLayout* layout = nullptr;  // none for a line shaped directly
        PangoFont* font = nullptr;      // the font of a line shaped directly
        double length = 0;  // mm at the reference size, along the line
        // Its glyphs, collected the first time a document asks for them.
        std::shared_ptr<const std::vector<LayoutGlyph>> glyphs;
    };

    // mm at the reference size, across a line: the face's ascent + descent.
    double lineHeight(const QString& face) const;
    // emBoxInset at the reference size.
    double referenceEmBoxInset(const QString& face) const;
    // The centre of the upright face's ideographic em box above its baseline, in em.
    double ideographicCentreEm(const QString& face) const;
    ShapedLine shapedLine(const QString& face, const QString& line) const;
    PangoLayout* newLayout(const QString& face, const QString& line) const;
    void dropShapedLines() const;
    void keepShapedLine(const QString& face, const QString& line, const ShapedLine& shaped) const;
    std::shared_ptr<const std::vector<LayoutGlyph>> lineGlyphs(const QString& face, const QString& line) const;
    const GlyphFace* glyphFace(PangoFont* font) const;
    // The face's direct shaper, or none when its lines need the layout.
    const DirectShaper* directShaper(const QString& face) const;

    Shaping m_shaping;
    PangoFontMap* m_fontMap = nullptr;
    PangoContext* m_horizontal = nullptr;
    PangoContext* m_vertical = nullptr;
    // By the face as the layouts name it ("@" marks a vertical face), then by the line: looked
    // up several times for every line drawn, so without building a key.
    mutable QHash<QString, QHash<QString, ShapedLine>> m_lines;
    mutable qsizetype m_lineCount = 0;
    mutable QHash<QString, double> m_lineHeights;
    mutable QHash<QString, double> m_emBoxInsets;
    // By file and face index; a placed glyph points at its face for as long as the engine lives.
    mutable std::map<std::pair<QByteArray, unsigned>, std::unique_ptr<GlyphFace>> m_glyphFaces;
    mutable QHash<QString, std::shared_ptr<DirectShaper>> m_shapers;
};

// The lines of a text: split at CR LF, a lone LF or a lone CR. An empty text is one empty line.
QStringList SplitTextLines(const QString& text);

// Whether a character stands sideways in a vertical column, as the half-width (single-byte)
// characters of a vertical face do: ASCII, Latin letters and the half-width forms.
bool IsSidewaysInColumn(char32_t ch);

}  // namespace quenby
