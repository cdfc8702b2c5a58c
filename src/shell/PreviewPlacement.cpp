#include "shell/PreviewPlacement.h"

namespace quenby {

namespace {
// The toolbar takes the top 31 mm of the window, and 1 mm more is left as a margin below it.
constexpr double kToolbarMm = 31;
constexpr double kBelowToolbarMm = 32;
}  // namespace

PreviewPlacement PreviewPlacement::forPaper(const PaperEntry& paper, double clientHeightMm, double inputsLeftMm)
{
    PreviewPlacement p;
    const double scale = paper.previewScale;
    const double width = paper.widthMm * scale;
    const double height = paper.heightMm * scale;
    const double top = (clientHeightMm - kBelowToolbarMm - height) / 2 + kToolbarMm;
    const double left = (inputsLeftMm - width) / 2;
    p.picture2 = QRectF(left, top, width, height);
    p.label4 = p.picture2.translated(1, 1);
    p.shapeKitte = QRectF(5 * scale, 5 * scale, 20 * scale, 25 * scale);
    p.labelYokoTop = top + height + 3;
    return p;
}

}  // namespace quenby
