#include "layout/VerticalLayout.h"

#include "base/CodeBoxes.h"
#include "layout/ColumnGroup.h"
#include "layout/PreparedSheet.h"
#include "layout/SheetLines.h"
#include "layout/VerticalPlacement.h"
#include "layout/VerticalText.h"

namespace quenby {
namespace {

// Point size of the body text of the paper: 28 pt on a paper 100 mm wide in the size class 1,
// growing with the paper's width.
double BaseSize(const VerticalFrame& f, const AddressSheet& sheet)
{
    return f.W / 100 * 28 * double(sheet.FontScale);
}

void Draw(const VerticalFrame& f, const ColumnSet& set, DrawingSurface& surface)
{
    DrawColumns(surface, f.verticalFace, set.sizePt, set.columns);
}

// The seven postal code boxes printed on postcards and long envelopes, 12.5 mm below the top
// edge: the first three on a 7 mm pitch, the last four on a 6.66 mm pitch.
void DrawAddresseeCodeBoxes(const VerticalFrame& f, const QString& caption, DrawingSurface& surface)
{
    surface.FontName = f.face;
    surface.FontSize = CodeBoxes::kDigitSizePt;
    const std::array<QString, 7> boxes = AddresseeCodeBoxCharacters(caption);
    for (int k = 1; k <= 7; ++k) {
        surface.CurrentY = f.T + CodeBoxes::kDigitTopMm - surface.EmBoxInset();
        surface.CurrentX = CodeBoxes::digitLeftMm(k, f.L, f.W, CodeBoxes::kPreviewShiftMm);
        surface.PrintInline(boxes[k - 1]);
    }
}

void PrepareAddressee(const VerticalFrame& f, const AddressSheet& sheet, PreparedSheet& prepared)
{
    PrepareAddresseeTexts(sheet, prepared.addressee);
    auto& p1 = prepared.addressee;
    const double base = BaseSize(f, sheet);
    for (int i = 0; i <= 3; ++i)
        p1[i].setFontSize(0.6 * base);
    p1[4].setFontSize(base);
    p1[5].setFontSize(base);

    // Papers without printed code boxes get the code as a column of kanji numerals.
    if (!AddresseeCodeInBoxes(*f.paper))
        p1[0].setCaption(ApplyNumeralMap(p1[0].Caption(), NumeralMap13, KanjiNumeralsOf(sheet)));

    ColumnGroup address{&p1[1], &p1[2], &p1[3]};
    address.fitTo(f.D - 50);
    // A split line 3 shrinks the whole group so that the columns still fit the width.
    const int addressBreaks = LineBreakCount(p1[3].Caption());
    if (addressBreaks > 0)
        address.scale(3.0 / (addressBreaks + 3));

    ColumnGroup names{&p1[4], &p1[5]};
    names.fitTo(f.D - 45);
    // The reference name is chosen before any split of the second name.
    prepared.referenceName = ReferenceNameOf(prepared);
    const int nameBreaks = LineBreakCount(p1[5].Caption());
    if (nameBreaks > 0)
        names.scale(2.0 / (nameBreaks + 2));
}

void PrepareSender(const VerticalFrame& f, const AddressSheet& sheet, PreparedSheet& prepared)
{
    PrepareSenderTexts(sheet, prepared.sender);
    auto& p2 = prepared.sender;
    const double base = BaseSize(f, sheet);
    for (int i = 0; i <= 2; ++i)
        p2[i].setFontSize(0.35 * base);
    p2[3].setFontSize(0.45 * base);
    p2[4].setFontSize(0.45 * base);
    p2[5].setFontSize(0.25 * base);
}

void LayoutAddressee(const VerticalFrame& f, const PreparedSheet& prepared, const LineMeasure& measureLine,
                     DrawingSurface& surface)
{
    const auto& p1 = prepared.addressee;
    // Postcards and the long envelopes have printed code boxes; the other envelopes get the
    // code as a column led by the postal mark.
    if (AddresseeCodeInBoxes(*f.paper)) {
        DrawAddresseeCodeBoxes(f, p1[0].Caption(), surface);
    } else if (!p1[0].Caption().isEmpty()) {
        DrawColumns(surface, f.verticalFace, p1[0].FontSize(),
                    {{QStringLiteral("〒") + p1[0].Caption(), f.L + 0.97 * f.W, f.T + 25}});
    }
    // Line 2 in a column of its own ends 23.8 mm above the addressee's lower end.
    Draw(f, AddressColumns(f, prepared, 23.8, measureLine), surface);
    Draw(f, NameColumns(f, prepared, prepared.referenceName, measureLine), surface);
}

// The sender's seven code boxes on postcards, 137 mm below the top edge at the card's lower
// left, on a 4.1 mm pitch with a wider gap after the third box.
void DrawSenderCodeBoxes(const VerticalFrame& f, const AddressSheet& sheet, double sizePt, DrawingSurface& surface)
{
    const std::array<QString, 7> boxes = SenderCodeBoxCharacters(sheet.sender[SenderLine::kCode]);
    surface.FontName = f.face;
    surface.FontSize = sizePt;
    for (int k = 1; k <= 7; ++k) {
        surface.CurrentY = f.T + f.So + CodeBoxes::kSenderTopMm - surface.EmBoxInset();
        surface.CurrentX = CodeBoxes::senderDigitLeftMm(k, f.L, f.W, CodeBoxes::kSenderPreviewShiftMm);
        surface.PrintInline(boxes[k - 1]);
    }
}

void LayoutSender(const VerticalFrame& f, const AddressSheet& sheet, const PreparedSheet& prepared,
                  DrawingSurface& surface)
{
    const SenderColumns sender = SenderColumnsOf(f, prepared, SenderShiftMm(sheet));
    if (f.paper->isPostcard())
        DrawSenderCodeBoxes(f, sheet, prepared.sender[SenderLine::kCode].FontSize(), surface);
    else
        Draw(f, sender.code, surface);
    for (const ColumnSet& group : sender.groups)
        Draw(f, group, surface);
}

}  // namespace

void PrepareVertical(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm, PreparedSheet& prepared)
{
    const VerticalFrame frame = VerticalFrameOf(sheet, paperWidthMm, paperHeightMm, prepared.previewOffsets);
    if (sheet.ticked.addressee)
        PrepareAddressee(frame, sheet, prepared);
    if (sheet.ticked.sender)
        PrepareSender(frame, sheet, prepared);
}

std::optional<std::array<QString, 7>> VerticalAddresseeCodeBoxes(const AddressSheet& sheet)
{
    if (!AddresseeCodeInBoxes(sheet.paper))
        return std::nullopt;
    std::array<MeasuredText, 6> lines;
    PrepareAddresseeTexts(sheet, lines);
    return AddresseeCodeBoxCharacters(lines[0].Caption());
}

std::optional<std::array<QString, 7>> VerticalSenderCodeBoxes(const AddressSheet& sheet)
{
    if (!sheet.paper.isPostcard())
        return std::nullopt;
    return SenderCodeBoxCharacters(sheet.sender[SenderLine::kCode]);
}

void LayoutVerticalPreview(const LayoutContext& context, DrawingSurface& surface)
{
    Q_ASSERT(context.isPreviewPass());
    const VerticalFrame frame = VerticalFrameOf(context);
    // Lines of split texts are measured as they are placed.
    const LineMeasure measureLine = [&surface, face = frame.verticalFace](const QString& line, double sizePt) {
        return surface.engine().measure(face, sizePt, line);
    };
    if (context.sheet.ticked.addressee)
        LayoutAddressee(frame, context.prepared, measureLine, surface);
    if (context.sheet.ticked.sender)
        LayoutSender(frame, context.sheet, context.prepared, surface);
}

}  // namespace quenby
