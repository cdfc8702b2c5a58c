#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace quenby {

class TextPainter;

// Extent of a text in millimetres. For a vertical face ("@" + face) the text is one column
// per line: width is the column's length (top to bottom), height its breadth (one line each).
struct TextExtent {
    double width = 0;
    double height = 0;
};

// How a text is drawn, on every surface: a line that moves the cursor to the next line, a text
// inline that moves it to the text's end, or a column of a vertical face.
enum class TextMode {
    Line,    // horizontal, the cell's top-left corner at (x, y)
    Inline,  // horizontal likewise
    Column,  // vertical, the column's top-right corner at (x, y)
    Turned,  // horizontal, turned a quarter anticlockwise: it runs up the page, and (x, y) is
             // its cell's top-left corner as the text reads, its lines stacked rightwards
};

// A font file as a document embeds it: the file and the face's index in it (a collection holds
// several faces). Glyph ids are the face's own.
struct GlyphFace {
    QByteArray file;
    unsigned index = 0;
};

// One glyph of a drawn text, as a document writer puts it on a page.
struct PlacedGlyph {
    const GlyphFace* face = nullptr;  // lives as long as the engine
    unsigned glyph = 0;
    // From the glyph's em square (one unit an em, y up) to the surface's millimetres (y down):
    // x' = a x + c y + e, y' = b x + d y + f.
    double matrix[6] = {};
    // The characters the glyph stands for: set on the first glyph of a cluster, empty on the others.
    QString text;
    // A character no face has: no glyph, but a box where it stands, in the em square's units
    // (x, y of its lower-left corner, width, height), drawn as its outline.
    bool missing = false;
    double box[4] = {};
};

// Measures and sets every text of the program in one engine, so the preview and the printed
// page agree; a painter puts what it sets on a surface. Lengths are millimetres at 25.4/72 mm
// per point.
class TextEngine {
public:
    virtual ~TextEngine() = default;

    static bool isVerticalFace(const QString& face) { return face.startsWith(QLatin1Char('@')); }

    // Width of the widest line and height of all lines (CR LF or LF separate lines); an empty
    // text has width 0 and one line's height.
    virtual TextExtent measure(const QString& face, double sizePt, const QString& text) const = 0;

    // How far the face's ideographic em box stands inside the cell of a line, across the line,
    // in mm at the size: below the cell's top for an upright face, in from a column's right
    // edge for a vertical one. Nothing for a face whose line is one em, such as IPAMincho; a
    // face with a taller line box (Noto CJK: 1.437 em) sets its glyphs lower in the cell.
    virtual double emBoxInset(const QString& face, double sizePt) const = 0;

    // Hands the text to the painter line by line, set as measure() measures it, for the painter
    // to put on its own surface (CairoTextPainter on a Cairo context). Nothing for a size or a
    // place that no page can show.
    virtual void paint(TextPainter& painter, const QString& face, double sizePt, const QString& text, double xMm,
                       double yMm, TextMode mode) const = 0;

    // Hands the glyphs of the text, placed as paint() places them, to the sink one by one.
    using GlyphSink = std::function<void(const PlacedGlyph&)>;
    virtual void placeGlyphs(const QString& face, double sizePt, const QString& text, double xMm, double yMm,
                             TextMode mode, const GlyphSink& sink) const = 0;
};

}  // namespace quenby
