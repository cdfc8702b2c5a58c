#pragma once

#include <QImage>
#include <QSize>
#include <functional>

#include "layout/AddressSheet.h"
#include "layout/DrawingSurface.h"
#include "layout/PreparedSheet.h"
#include "platform/text/TextEngine.h"

namespace quenby {

// The layout routine each writing direction runs on the preview page.
using LayoutRoutine = std::function<void(const LayoutContext&, DrawingSurface&)>;

struct PreviewLayouts {
    LayoutRoutine vertical;
    LayoutRoutine horizontal;
    // LayoutVerticalPreview and LayoutHorizontal.
    static PreviewLayouts standard();
};

// What one preview composition reads: the sheet and what was prepared from it.
struct Composition {
    const AddressSheet& sheet;
    const PreparedSheet& prepared;
};

// Draws a prepared sheet on a page of its paper and gives it back scaled to the visible
// preview, placed with the prepared preview offsets. It changes nothing it is given.
class PreviewComposer {
public:
    explicit PreviewComposer(const TextEngine& engine, PreviewLayouts layouts = PreviewLayouts::standard());

    // The page of the sheet's paper, drawn at previewPx, Picture2's size.
    QImage compose(const Composition& composition, QSize previewPx) const;

    // The layout of the sheet's writing direction on any page of the paper's size: the preview
    // page, or a page of the headless render.
    void composeOn(DrawingSurface& page, const Composition& composition) const;

    // Run the direction's layout on the page.
    void ComposeVerticalPreview(const Composition& composition, DrawingSurface& page) const;
    void ComposeHorizontalPreview(const Composition& composition, DrawingSurface& page) const;

private:
    const TextEngine& m_engine;
    PreviewLayouts m_layouts;
};

}  // namespace quenby
