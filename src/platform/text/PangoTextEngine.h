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
// more (about 1.7 ms) than a keystroke may take. measure() and paint() so agree exactly.
// A size that is not a positive number measures as nothing and paints nothing.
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
    void paint(TextPainter& painter, const QString& face, double sizePt, const QString& text, double xMm, double yMm,
               TextMode mode) const override;
    void placeGlyphs(const QString& face, double sizePt, const QString& text, double xMm, double yMm, TextMode mode,
                     const GlyphSink& sink) const override;

    // Whether the line (one line, no separators) is shaped straight by the direct shaper, every
    // piece of it, rather than through a layout.
    bool shapesDirectly(const QString& face, const QString& line) const;

    // The point size at which every line is shaped.
    static constexpr double kReferencePt = 12.0;

private:
    // A piece of a long line and where it starts along the line, in layout units.
    struct LinePiece;
    struct ShapedLine {
        PangoLayout* layout = nullptr;  // none for a line shaped directly
        PangoFont* font = nullptr;      // the font of a line shaped directly
        double length = 0;  // mm at the reference size, along the line
        // How far the layout's baseline is moved, in layout units down the line's cross axis, so
        // that it stands where the face's own does: a fallback face with a taller ascent
        // (Noto CJK for 𠮷 in IPAMincho) would otherwise set the whole line lower.
        double baselineShift = 0;
        // Its glyphs, collected the first time a document asks for them.
        std::shared_ptr<const std::vector<LayoutGlyph>> glyphs;
        // A line too long for the integer units of one layout is shaped in pieces, one after
        // the other; the line itself then has neither layout nor font.
        std::shared_ptr<const std::vector<LinePiece>> pieces;
    };
    struct LinePiece {
        ShapedLine line;
        double offset = 0;
    };

    // The face's own line at the reference size: its height in mm across the line (ascent +
    // descent), and its baseline in layout units from the line's top.
    struct FaceLine {
        double height = 0;
        double baseline = 0;
    };
    FaceLine faceLine(const QString& face) const;
    // mm at the reference size, across a line: the face's ascent + descent.
    double lineHeight(const QString& face) const;
    // emBoxInset at the reference size.
    double referenceEmBoxInset(const QString& face) const;
    // The centre of the upright face's ideographic em box above its baseline, in em.
    double ideographicCentreEm(const QString& face) const;
    // Where a layout's line sets the baseline of the face's own characters, layout units.
    double layoutBaseline(const QString& face, PangoLayout* layout) const;
    // The fontset's first font at the reference size, a new reference; and its file.
    PangoFont* firstFont(const QString& face) const;
    const GlyphFace* firstGlyphFace(const QString& face) const;
    ShapedLine shapedLine(const QString& face, const QString& line) const;
    // One piece of a line, shaped directly or through a layout, not kept.
    ShapedLine shapedPiece(const QString& face, const QString& line) const;
    ShapedLine shapedPieces(const QString& face, const QString& line) const;
    static void paintShaped(TextPainter& painter, const ShapedLine& shaped, double x, double y);
    std::vector<LayoutGlyph> glyphsOf(const ShapedLine& shaped) const;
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
    mutable QHash<QString, FaceLine> m_faceLines;
    mutable QHash<QString, const GlyphFace*> m_firstFaces;
    mutable QHash<QString, double> m_emBoxInsets;
    // By file and face index; a placed glyph points at its face for as long as the engine lives.
    mutable std::map<std::pair<QByteArray, unsigned>, std::unique_ptr<GlyphFace>> m_glyphFaces;
    mutable QHash<QString, std::shared_ptr<DirectShaper>> m_shapers;
};

// Where a line longer than `pieceChars` UTF-16 units is cut into pieces that are shaped apart:
// every piece that many units long or a little longer, so a character with its marks, a
// surrogate pair or a joined sequence is never cut. One piece for a shorter line.
QStringList LinePieces(const QString& line, qsizetype pieceChars);

// The lines of a text: split at CR LF, a lone LF or a lone CR. An empty text is one empty line.
QStringList SplitTextLines(const QString& text);

// Whether a character stands sideways in a vertical column, as the half-width (single-byte)
// characters of a vertical face do: ASCII, Latin letters and the half-width forms.
bool IsSidewaysInColumn(char32_t ch);

}  // namespace quenby
