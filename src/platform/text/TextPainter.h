#pragma once

#include <vector>

typedef struct _PangoFont PangoFont;
typedef struct _PangoLayout PangoLayout;

namespace quenby {

struct LayoutGlyph;

// Where a text engine hands its set lines to be painted, as HarfBuzz hands its fonts to hb-cairo:
// the engine decides where every line stands and how it is shaped, a painter puts it on the
// surface of its own drawing library (CairoTextPainter). The engine calls begin(), then each
// line, then end(); the lines are the engine's and live only until the call returns.
class TextPainter {
public:
    virtual ~TextPainter() = default;

    // Where the text stands on the page: its lines are set in layout units from an origin at
    // (xMm, yMm), turned `quarterTurns` quarters clockwise (-1 anticlockwise), each layout unit
    // `mmPerUnit` millimetres long.
    struct Placement {
        double xMm = 0;
        double yMm = 0;
        int quarterTurns = 0;
        double mmPerUnit = 1;
    };
    virtual void begin(const Placement& placement) = 0;
    // A line Pango's layout set, its logical top-left corner at (x, y) in layout units.
    virtual void paintLayout(PangoLayout* layout, double x, double y) = 0;
    // A line of glyphs in one font, each glyph placed from (x, y) in layout units.
    virtual void paintGlyphs(PangoFont* font, const std::vector<LayoutGlyph>& glyphs, double x, double y) = 0;
    virtual void end() = 0;
};

}  // namespace quenby
