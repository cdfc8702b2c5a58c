#include "layout/VerticalLayout.h"

#include "base/CodeBoxes.h"
#include "base/FullWidth.h"
#include "layout/ColumnGroup.h"
#include "layout/VerticalText.h"

namespace quenby {
namespace {

// The k-th character of a text, counting from 1 and keeping surrogate pairs whole; empty when
// the text is shorter.
QString NthCharacter(const QString& text, int k)
{
    qsizetype i = 0;
    for (int n = 1; i < text.size(); ++n) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (n == k)
            return text.mid(i, width);
        i += width;
    }
    return {};
}

// The frame of one pass: every symbol the placements read, in millimetres.
struct Frame {
    double W;   // paper width
    double H;   // paper height
    double T;   // whole-layout vertical offset
    double L;   // whole-layout horizontal offset
    double So;  // sender offset
    double D;   // height within which the addressee is set: H + So - Ss
    const PaperEntry* paper;
    QString face;
    QString verticalFace;
};

Frame FrameOf(const LayoutContext& context)
{
    const PrintOffsets& offsets = context.offsets;
    Frame f;
    f.W = context.PaperWidthMm;
    f.H = context.PaperHeightMm;
    f.T = offsets.OffsetTopMm;
    f.L = offsets.OffsetLeftMm;
    f.So = offsets.SenderOffsetMm;
    // On the New Year card the sender shift gives the addressee back most of what the card's
    // lower sender offset takes from it.
    f.D = f.H + f.So - offsets.SenderShift;
    f.paper = &context.sheet.paper;
    f.face = context.sheet.ComboFont;
    f.verticalFace = VerticalFace(f.face);
    return f;
}

// Point size of the body text of the paper: 28 pt on a paper 100 mm wide in the size class 1,
// growing with the paper's width.
double BaseSize(const Frame& f, const AddressSheet& sheet)
{
    return f.W / 100 * 28 * double(sheet.FontScale);
}

// The seven postal code boxes printed on postcards and long envelopes, 12.5 mm below the top
// edge: the first three on a 7 mm pitch, the last four on a 6.66 mm pitch.
void DrawAddresseeCodeBoxes(const Frame& f, const QString& caption, DrawingSurface& surface)
{
    surface.FontName = f.face;
    surface.FontSize = CodeBoxes::kDigitSizePt;
    for (int k = 1; k <= 3; ++k) {
        surface.CurrentY = f.T + CodeBoxes::kDigitTopMm;
        surface.CurrentX = CodeBoxes::digitLeftMm(k, f.L, f.W, CodeBoxes::kPreviewShiftMm);
        surface.PrintInline(NthCharacter(caption, k));
    }
    // The first three boxes take the caption as typed, so a hyphen after the second digit lands
    // in the third box; the last four take the digits alone.
    const QString digits = NormalizePostalCode(caption);
    for (int k = 4; k <= 7; ++k) {
        surface.CurrentY = f.T + CodeBoxes::kDigitTopMm;
        surface.CurrentX = CodeBoxes::digitLeftMm(k, f.L, f.W, CodeBoxes::kPreviewShiftMm);
        surface.PrintInline(NthCharacter(digits, k));
    }
}

void LayoutAddressLines(const Frame& f, MeasuringSlots& measuringSlots, DrawingSurface& surface)
{
    auto& p1 = measuringSlots.LabelP1;
    const double available = f.D - 50;
    ColumnGroup address{&p1[1], &p1[2], &p1[3]};
    address.fitTo(available);

    const double right = f.L + 0.9 * f.W;
    const double top = f.T + 25;
    std::vector<Column> columns;

    // Address line 3 stands two breadths left of line 1, in as many columns as it has lines;
    // a split line shrinks the whole group so that the columns still fit the width.
    const int breaks = LineBreakCount(p1[3].Caption());
    if (breaks == 0) {
        columns.push_back({p1[3].Caption(), right - 2 * p1[1].Height(), top});
    } else {
        address.scale(3.0 / (breaks + 3));
        const double line3Right = right - 2 * p1[1].Height();
        MeasuredText& line = measuringSlots.LabelPML;
        line.setFontName(f.verticalFace);
        line.setFontSize(p1[1].FontSize());
        const QStringList lines = SplitColumns(p1[3].Caption());
        for (int j = 0; j < lines.size(); ++j) {
            line.setCaption(lines[j]);
            columns.push_back({lines[j], line3Right - j * line.Height(), top});
        }
    }

    // Lines 1 and 2 share one column when both fit the length together; otherwise line 2 gets
    // the next column and ends 23.8 mm above the addressee's lower end.
    if (available > p1[1].Width() + p1[2].Width()) {
        columns.push_back({p1[1].Caption() + p1[2].Caption(), right, top});
    } else {
        columns.push_back({p1[1].Caption(), right, top});
        columns.push_back({p1[2].Caption(), right - p1[1].Height(), f.T + f.D - 23.8 - p1[2].Width()});
    }
    DrawColumns(surface, f.verticalFace, p1[1].FontSize(), columns);
}

void LayoutNames(const Frame& f, MeasuringSlots& measuringSlots, DrawingSurface& surface)
{
    auto& p1 = measuringSlots.LabelP1;
    ColumnGroup names{&p1[4], &p1[5]};
    names.fitTo(f.D - 45);

    // The reference name is the longer one before any split, the second name on a tie.
    const bool firstIsReference = p1[4].Width() > p1[5].Width();

    const QStringList lines = SplitColumns(p1[5].Caption());
    const int breaks = int(lines.size()) - 1;
    if (breaks > 0)
        names.scale(2.0 / (breaks + 2));

    // The reference name is centred in the addressee's height and every name column ends where
    // it ends, so the honorifics stand level.
    const double reference = firstIsReference ? p1[4].Width() : p1[5].Width();
    const double top = f.T + (f.D - reference) / 2;
    const double bottom = top + reference;
    const double right = f.L + 0.6 * f.W;
    const double breadth = p1[4].Height();

    std::vector<Column> columns;
    MeasuredText& line = measuringSlots.LabelPML;
    line.setFontName(f.verticalFace);
    line.setFontSize(p1[4].FontSize());
    for (int j = 0; j <= breaks; ++j) {
        line.setCaption(lines[j]);
        columns.push_back({lines[j], right - (j + 1) * breadth, bottom - line.Width()});
    }
    columns.push_back({p1[4].Caption(), right, bottom - p1[4].Width()});
    DrawColumns(surface, f.verticalFace, p1[4].FontSize(), columns);
}

void LayoutAddressee(const Frame& f, const AddressSheet& sheet, MeasuringSlots& measuringSlots,
                     DrawingSurface& surface)
{
    PrepareAddresseeTexts(sheet, measuringSlots);
    auto& p1 = measuringSlots.LabelP1;
    const double base = BaseSize(f, sheet);
    for (int i = 0; i <= 3; ++i)
        p1[i].setFontSize(0.6 * base);
    p1[4].setFontSize(base);
    p1[5].setFontSize(base);

    // Postcards and the long envelopes have printed code boxes; the other envelopes get the
    // code as a column led by the postal mark.
    if (f.paper->hasCodeBoxes) {
        DrawAddresseeCodeBoxes(f, p1[0].Caption(), surface);
    } else {
        p1[0].setCaption(ApplyNumeralMap(p1[0].Caption(), NumeralMap13, KanjiNumeralsOf(sheet)));
        if (!p1[0].Caption().isEmpty()) {
            DrawColumns(surface, f.verticalFace, p1[0].FontSize(),
                        {{QStringLiteral("〒") + p1[0].Caption(), f.L + 0.97 * f.W, f.T + 25}});
        }
    }

    LayoutAddressLines(f, measuringSlots, surface);
    LayoutNames(f, measuringSlots, surface);
}

// The sender's seven code boxes on postcards, 137 mm below the top edge at the card's lower
// left, on a 4.1 mm pitch with a wider gap after the third box.
void DrawSenderCodeBoxes(const Frame& f, const AddressSheet& sheet, double sizePt, DrawingSurface& surface)
{
    QString workText = sheet.Text2[0];
    workText.remove(QChar(u'〒'));
    const QString digits = NormalizePostalCode(workText);
    surface.FontName = f.face;
    surface.FontSize = sizePt;
    for (int k = 1; k <= 7; ++k) {
        surface.CurrentY = f.T + f.So + CodeBoxes::kSenderTopMm;
        surface.CurrentX = CodeBoxes::senderDigitLeftMm(k, f.L, f.W, CodeBoxes::kSenderPreviewShiftMm);
        surface.PrintInline(NthCharacter(digits, k));
    }
}

void LayoutSender(const Frame& f, const AddressSheet& sheet, MeasuringSlots& measuringSlots, DrawingSurface& surface)
{
    const int shift = SenderShiftMm(sheet);
    PrepareSenderTexts(sheet, measuringSlots);
    auto& p2 = measuringSlots.LabelP2;
    const double base = BaseSize(f, sheet);
    for (int i = 0; i <= 2; ++i)
        p2[i].setFontSize(0.35 * base);
    p2[3].setFontSize(0.45 * base);
    p2[4].setFontSize(0.45 * base);
    p2[5].setFontSize(0.25 * base);

    // Every sender column ends 15 mm above the paper's lower edge, moved by the sender offset.
    const double x0 = f.L + shift + 0.33 * f.W;
    const double end = f.T + f.So + f.H - 15;
    if (f.paper->isPostcard()) {
        DrawSenderCodeBoxes(f, sheet, p2[0].FontSize(), surface);
    } else {
        DrawColumns(surface, f.verticalFace, p2[0].FontSize(), {{p2[0].Caption(), x0, end - p2[1].Width()}});
    }

    const double b0 = p2[0].Height();
    const double b3 = p2[3].Height();
    DrawColumns(surface, f.verticalFace, p2[0].FontSize(),
                {{p2[1].Caption(), x0 - b0, end - p2[1].Width()},
                 {p2[2].Caption(), x0 - 2 * b0, end - p2[2].Width()}});
    DrawColumns(surface, f.verticalFace, p2[3].FontSize(),
                {{p2[3].Caption(), x0 - 3 * b0, end - p2[3].Width()},
                 {p2[4].Caption(), x0 - 3 * b0 - b3, end - p2[4].Width()}});
    DrawColumns(surface, f.verticalFace, p2[5].FontSize(),
                {{p2[5].Caption(), x0 - 3 * b0 - 2 * b3, end - p2[5].Width()}});
}

}  // namespace

void LayoutVerticalPreview(const LayoutContext& context, DrawingSurface& surface)
{
    Q_ASSERT(context.isPreviewPass());
    const Frame frame = FrameOf(context);
    if (context.sheet.CheckS[0])
        LayoutAddressee(frame, context.sheet, context.measuringSlots, surface);
    if (context.sheet.CheckS[1])
        LayoutSender(frame, context.sheet, context.measuringSlots, surface);
}

}  // namespace quenby
