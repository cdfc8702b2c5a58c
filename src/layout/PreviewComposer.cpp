#include "layout/PreviewComposer.h"

#include "base/Numbers.h"
#include "base/PaperCatalogue.h"
#include "layout/HorizontalLayout.h"
#include "layout/PreviewPage.h"
#include "layout/VerticalLayout.h"

namespace quenby {

namespace {

enum class Direction { Vertical, Horizontal };

// The square envelope no. 2 (240 x 332 mm) is laid out as an A4 sheet (210 x 297 mm) in the
// top-left corner of its page.
constexpr double kSquareEnvelope2LayoutWidthMm = 210;
constexpr double kSquareEnvelope2LayoutHeightMm = 297;

void setPreviewOffsets(Direction direction, int paper, const QString& senderOffsetText, PrintOffsets& offsets)
{
    // The preview never shows the whole-layout offsets, only the sender's.
    offsets.OffsetLeftMm = 0;
    offsets.OffsetTopMm = 0;
    offsets.SenderOffsetMm = float(NumericValue(senderOffsetText));
    offsets.SenderShift = 0;
    if (paper == PaperCatalogue::kNewYearCard) {
        // The New Year card's printed lottery box sits where the sender would go.
        offsets.SenderOffsetMm -= 14;
        offsets.SenderShift = -12;
    } else if (paper == PaperCatalogue::kOfficialPostcard && direction == Direction::Horizontal) {
        offsets.SenderOffsetMm -= 5;
    }
}

void runLayout(const LayoutRoutine& layout, Direction direction, const AddressSheet& sheet, double paperWidthMm,
               double paperHeightMm, const QString& senderOffsetText, MeasuringSlots& measuringSlots,
               PrintOffsets& offsets, DrawingSurface& page)
{
    double width = paperWidthMm;
    double height = paperHeightMm;
    if (sheet.ComboP == PaperCatalogue::kSquareEnvelope2) {
        width = kSquareEnvelope2LayoutWidthMm;
        height = kSquareEnvelope2LayoutHeightMm;
    }
    setPreviewOffsets(direction, sheet.ComboP, senderOffsetText, offsets);
    const LayoutContext context{sheet, width, height, offsets, measuringSlots};
    if (layout)
        layout(context, page);
}

}  // namespace

PreviewLayouts PreviewLayouts::standard()
{
    return PreviewLayouts{&LayoutVerticalPreview, &LayoutHorizontal};
}

PreviewComposer::PreviewComposer(const TextEngine& engine, PreviewLayouts layouts)
    : m_engine(engine), m_layouts(std::move(layouts))
{
}

void PreviewComposer::ComposeVerticalPreview(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                                             const QString& senderOffsetText, MeasuringSlots& measuringSlots,
                                             PrintOffsets& offsets, DrawingSurface& page) const
{
    runLayout(m_layouts.vertical, Direction::Vertical, sheet, paperWidthMm, paperHeightMm, senderOffsetText,
              measuringSlots, offsets, page);
}

void PreviewComposer::ComposeHorizontalPreview(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                                               const QString& senderOffsetText, MeasuringSlots& measuringSlots,
                                               PrintOffsets& offsets, DrawingSurface& page) const
{
    runLayout(m_layouts.horizontal, Direction::Horizontal, sheet, paperWidthMm, paperHeightMm, senderOffsetText,
              measuringSlots, offsets, page);
}

QImage PreviewComposer::compose(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                                const QString& senderOffsetText, MeasuringSlots& measuringSlots, PrintOffsets& offsets,
                                QSize previewPx)
{
    // The page is the whole paper, drawn straight at the preview's pixel size: the same
    // antialiased outlines a smooth shrink of a larger page would give, for a fraction of the
    // pixels.
    PreviewPage page(m_engine);
    page.resize(paperWidthMm, paperHeightMm, previewPx);
    composeOn(page, sheet, paperWidthMm, paperHeightMm, senderOffsetText, measuringSlots, offsets);
    return page.image();
}

void PreviewComposer::composeOn(DrawingSurface& page, const AddressSheet& sheet, double paperWidthMm,
                                double paperHeightMm, const QString& senderOffsetText,
                                MeasuringSlots& measuringSlots, PrintOffsets& offsets) const
{
    if (sheet.Combo1 == 0)
        ComposeVerticalPreview(sheet, paperWidthMm, paperHeightMm, senderOffsetText, measuringSlots, offsets, page);
    else if (sheet.Combo1 == 1)
        ComposeHorizontalPreview(sheet, paperWidthMm, paperHeightMm, senderOffsetText, measuringSlots, offsets,
                                 page);
}

}  // namespace quenby
