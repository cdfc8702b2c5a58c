#include "layout/PreviewComposer.h"

#include "layout/HorizontalLayout.h"
#include "layout/PreviewPage.h"
#include "layout/VerticalLayout.h"

namespace quenby {

namespace {

void runLayout(const LayoutRoutine& layout, const Composition& c, DrawingSurface& page)
{
    const PaperEntry& paper = c.sheet.paper;
    const LayoutContext context{c.sheet, paper.layoutWidthMm, paper.layoutHeightMm, c.prepared.previewOffsets,
                                c.prepared, LayoutPass::Preview};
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

void PreviewComposer::ComposeVerticalPreview(const Composition& composition, DrawingSurface& page) const
{
    runLayout(m_layouts.vertical, composition, page);
}

void PreviewComposer::ComposeHorizontalPreview(const Composition& composition, DrawingSurface& page) const
{
    runLayout(m_layouts.horizontal, composition, page);
}

QImage PreviewComposer::compose(const Composition& composition, QSize previewPx) const
{
    // The page is the whole paper, drawn straight at the preview's pixel size: the same
    // antialiased outlines a smooth shrink of a larger page would give, for a fraction of the
    // pixels.
    PreviewPage page(m_engine);
    page.resize(composition.sheet.paper.widthMm, composition.sheet.paper.heightMm, previewPx);
    composeOn(page, composition);
    return page.image();
}

void PreviewComposer::composeOn(DrawingSurface& page, const Composition& composition) const
{
    if (composition.sheet.direction == WritingDirection::Vertical)
        ComposeVerticalPreview(composition, page);
    else if (composition.sheet.direction == WritingDirection::Horizontal)
        ComposeHorizontalPreview(composition, page);
}

}  // namespace quenby
