#pragma once

#include <QRectF>

#include "base/PaperCatalogue.h"

namespace quenby {

// Where the preview and the pictures around it go for a paper, in millimetres of the main
// window: the preview centred in the area left of the address inputs and below the toolbar,
// its shadow, the stamp placeholder inside it and the feed-direction note under it.
struct PreviewPlacement {
    QRectF picture2;    // the preview, in the window
    QRectF label4;      // its shadow, 1 mm right of and below it
    QRectF shapeKitte;  // inside the preview: a 20 x 25 mm stamp 5 mm from the top and left edges
    double labelYokoTop = 0;  // the note 3 mm under the preview, for landscape papers

    // clientHeightMm is the height of the window's client area, inputsLeftMm the left edge of the
    // postal-code search button, which is where the address inputs begin.
    static PreviewPlacement forPaper(const PaperEntry& paper, double clientHeightMm, double inputsLeftMm);

    // The client height in which every paper's preview and its shadow show whole.
    static double clientHeightNeededMm();
};

}  // namespace quenby
