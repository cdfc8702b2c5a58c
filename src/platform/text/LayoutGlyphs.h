#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/text/TextEngine.h"

typedef struct _PangoFont PangoFont;
typedef struct _PangoLayout PangoLayout;

namespace quenby {

// A glyph of a laid-out line, in the layout's own units with y down.
struct LayoutGlyph {
    const GlyphFace* face = nullptr;
    unsigned glyph = 0;
    double x = 0;  // the glyph's origin
    double y = 0;
    // From the em square (one unit an em, y down) to layout units: xx, yx, xy, yy. A face set
    // sideways or turned for a column carries its turn here.
    double fontMatrix[4] = {};
    QString text;  // the cluster's characters on its first glyph
    bool missing = false;  // a character no face has, shown as a box (PlacedGlyph::box)
    double box[4] = {};
};

// The glyphs of a layout drawn with its top-left corner at the origin, where Pango's Cairo
// renderer puts them: it walks the layout with a renderer of its own, so lines, runs and
// offsets follow the same rules. A character no face has is a box where Pango draws its hex box.
std::vector<LayoutGlyph> CollectLayoutGlyphs(PangoLayout* layout,
                                             const std::function<const GlyphFace*(PangoFont*)>& faceOf);

}  // namespace quenby
