#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

#include "layout/AddressSheet.h"
#include "layout/DrawingSurface.h"
#include "platform/TextEngine.h"

namespace quenby {

// The layout routine each writing direction runs on the preview page.
using LayoutRoutine = std::function<void(const LayoutContext&, DrawingSurface&)>;

struct PreviewLayouts {
    LayoutRoutine vertical;    // Combo1 = 0
    LayoutRoutine horizontal;  // Combo1 = 1
    // LayoutVerticalPreview and LayoutHorizontal.
    static PreviewLayouts standard();
};

// Draws the current sheet on a page of the current paper and gives it back scaled to the
// visible preview. It sets the PrintOffsets for the preview on every call.
class PreviewComposer {
public:
    explicit PreviewComposer(const TextEngine& engine, PreviewLayouts layouts = PreviewLayouts::standard());

    // paperWidthMm/paperHeightMm are the current paper's size (240 x 332 for paper 12; the
    // composition lays that paper out as 210 x 297 and leaves the values it was given alone).
    // senderOffsetText is the current sender offset TextIchi(2). previewPx is Picture2's size.
    QImage compose(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                   const QString& senderOffsetText, MeasuringSlots& measuringSlots, PrintOffsets& offsets,
                   QSize previewPx);

    // The layout of the sheet's writing direction on any page of the paper's size: the preview
    // page, or a page of the headless render.
    void composeOn(DrawingSurface& page, const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                   const QString& senderOffsetText, MeasuringSlots& measuringSlots, PrintOffsets& offsets) const;

    // Set the preview's offsets for the sheet's paper and run the direction's layout on the page.
    void ComposeVerticalPreview(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                                const QString& senderOffsetText, MeasuringSlots& measuringSlots,
                                PrintOffsets& offsets, DrawingSurface& page) const;
    void ComposeHorizontalPreview(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                                  const QString& senderOffsetText, MeasuringSlots& measuringSlots,
                                  PrintOffsets& offsets, DrawingSurface& page) const;

private:
    const TextEngine& m_engine;
    PreviewLayouts m_layouts;
};

}  // namespace quenby
