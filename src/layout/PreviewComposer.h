#pragma once

#include <QImage>
#include <QSize>
#include <functional>

#include "layout/AddressSheet.h"
#include "layout/DrawingSurface.h"
#include "platform/text/TextEngine.h"

namespace quenby {

// The layout routine each writing direction runs on the preview page.
using LayoutRoutine = std::function<void(const LayoutContext&, DrawingSurface&)>;

struct PreviewLayouts {
    LayoutRoutine vertical;    // Combo1 = 0
    LayoutRoutine horizontal;  // Combo1 = 1
    // LayoutVerticalPreview and LayoutHorizontal.
    static PreviewLayouts standard();
};

// What one preview composition reads, and the state it leaves for the printer.
struct Composition {
    const AddressSheet& sheet;
    double senderOffsetMm;           // the current paper's sender offset, TextIchi(2)
    MeasuringSlots& measuringSlots;  // filled by the layout
    PrintOffsets& offsets;           // set for the preview
};

// Draws the current sheet on a page of the current paper and gives it back scaled to the
// visible preview. It sets the PrintOffsets for the preview on every call.
class PreviewComposer {
public:
    explicit PreviewComposer(const TextEngine& engine, PreviewLayouts layouts = PreviewLayouts::standard());

    // The page of the sheet's paper, drawn at previewPx, Picture2's size.
    QImage compose(const Composition& composition, QSize previewPx) const;

    // The layout of the sheet's writing direction on any page of the paper's size: the preview
    // page, or a page of the headless render.
    void composeOn(DrawingSurface& page, const Composition& composition) const;

    // Set the preview's offsets for the sheet's paper and run the direction's layout on the page.
    void ComposeVerticalPreview(const Composition& composition, DrawingSurface& page) const;
    void ComposeHorizontalPreview(const Composition& composition, DrawingSurface& page) const;

private:
    const TextEngine& m_engine;
    PreviewLayouts m_layouts;
};

}  // namespace quenby
