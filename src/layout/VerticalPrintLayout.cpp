#include "layout/VerticalPrintLayout.h"

#include <algorithm>

#include "base/CodeBoxes.h"
#include "layout/SheetLines.h"
#include "layout/VerticalPlacement.h"
#include "layout/VerticalText.h"

namespace quenby {
namespace {

// The landscape printer page. A column whose top-right corner stands at (x, y) on the upright
// paper, placed with no whole-layout offset, starts at (T + y, L + W - x) on this page: a
// larger left offset moves the print towards the paper's left edge, a larger top offset
// towards its lower edge.
class LandscapePage {
public:
    LandscapePage(const VerticalFrame& page, DrawingSurface& surface) : m_page(page), m_surface(surface) {}

    void print(const ColumnSet& set)
    {
        m_surface.FontName = m_page.verticalFace;
        m_surface.FontSize = set.sizePt;
        for (const Column& column : set.columns) {
            m_surface.CurrentX = m_page.T + column.topMm;
            m_surface.CurrentY = m_page.L + m_page.W - column.rightMm;
            m_surface.PrintLine(column.text);
        }
    }

    // The digits of code boxes, each a text of the vertical face placed by its distance down
    // the paper and by how far its em box stands in from the paper's right edge.
    void printBoxes(const std::array<QString, 7>& boxes, double sizePt, double downMm, double (*insetMm)(int))
    {
        m_surface.FontName = m_page.verticalFace;
        m_surface.FontSize = sizePt;
        for (int k = 1; k <= 7; ++k) {
            m_surface.CurrentX = m_page.T + downMm;
            m_surface.CurrentY = m_page.L + insetMm(k) - m_surface.EmBoxInset();
            m_surface.PrintInline(boxes[k - 1]);
        }
    }

private:
    const VerticalFrame& m_page;
    DrawingSurface& m_surface;
};

void PrintAddressee(const VerticalFrame& f, const AddressSheet& sheet, const PreparedSheet& prepared,
                    const LineMeasure& measureLine, LandscapePage& page)
{
    const auto& p1 = prepared.addressee;
    if (AddresseeCodeInBoxes(*f.paper)) {
        page.printBoxes(AddresseeCodeBoxCharacters(p1[0].Caption()), CodeBoxes::kDigitSizePt, CodeBoxes::kDigitTopMm,
                        &CodeBoxes::verticalPrintDigitInsetMm);
    } else {
        // The prepared code is mapped already, so mapping again changes nothing.
        const QString code = ApplyNumeralMap(p1[0].Caption(), NumeralMap13, KanjiNumeralsOf(sheet));
        if (!code.isEmpty())
            page.print({p1[0].FontSize(), {{QStringLiteral("〒") + code, f.L + 0.97 * f.W, f.T + 25}}});
    }
    // Line 2 in a column of its own ends 23.7 mm above the addressee's lower end on the
    // printed page, 0.1 mm lower than in the preview.
    page.print(AddressColumns(f, prepared, 23.7, measureLine));
    page.print(NameColumns(f, prepared, ReferenceNameOf(prepared), measureLine));
}

void PrintSender(const VerticalFrame& f, const AddressSheet& sheet, const PreparedSheet& prepared,
                 LandscapePage& page)
{
    const auto& p2 = prepared.sender;
    const SenderColumns sender = SenderColumnsOf(f, prepared, SenderShiftMm(sheet));
    if (f.paper->isPostcard()) {
        page.printBoxes(SenderCodeBoxCharacters(sheet.sender[SenderLine::kCode]), p2[SenderLine::kCode].FontSize(),
                        f.So + CodeBoxes::kSenderTopMm,
                        &CodeBoxes::verticalPrintSenderDigitInsetMm);
    } else {
        page.print(sender.code);
    }
    for (const ColumnSet& group : sender.groups)
        page.print(group);
}

}  // namespace

void LayoutVerticalPrint(const LayoutContext& context, DrawingSurface& surface)
{
    Q_ASSERT(context.isPrintPass());
    const AddressSheet& sheet = context.sheet;
    const VerticalFrame page = VerticalFrameOf(context);
    // The columns are placed on the upright paper without the whole-layout offsets, which the
    // landscape page adds along its own axes.
    VerticalFrame paper = page;
    paper.T = 0;
    paper.L = 0;
    LandscapePage landscape(page, surface);
    // Lines of split texts are measured as they are placed.
    const LineMeasure measureLine = [&surface, face = page.verticalFace](const QString& line, double sizePt) {
        return surface.engine().measure(face, sizePt, line);
    };

    if (sheet.ticked.addressee)
        PrintAddressee(paper, sheet, context.prepared, measureLine, landscape);
    // A sender with nothing typed prints nothing, not even its code boxes.
    const bool senderTyped = std::any_of(sheet.sender.begin(), sheet.sender.end(),
                                         [](const QString& line) { return !line.isEmpty(); });
    if (sheet.ticked.sender && senderTyped)
        PrintSender(paper, sheet, context.prepared, landscape);
}

}  // namespace quenby
