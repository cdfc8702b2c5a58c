#pragma once

#include <QString>

typedef struct _cairo cairo_t;

namespace quenby {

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
};

// Measures and draws every text of the program in one engine, so the preview and the printed
// page agree. Lengths are millimetres at 25.4/72 mm per point.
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

    // Draws with the current source colour of cr, whose user unit is one millimetre.
    virtual void draw(cairo_t* cr, const QString& face, double sizePt, const QString& text,
                      double xMm, double yMm, TextMode mode) const = 0;
};

}  // namespace quenby
