#include "shell/PreviewPlacement.h"

#include <algorithm>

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

double PreviewPlacement::clientHeightNeededMm()
{
    // The preview is centred in the height below the toolbar, so the tallest one needs that
    // margin above and below it, and 1 mm more for its shadow.
    double tallest = 0;
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        const PaperEntry& paper = PaperCatalogue::entry(i);
        tallest = std::max(tallest, paper.heightMm * paper.previewScale);
    }
    return tallest + kBelowToolbarMm + 1;
}

}  // namespace quenby
