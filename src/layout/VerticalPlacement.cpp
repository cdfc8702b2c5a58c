/*
 * Works out, in millimetres, where the columns of vertical writing stand on the upright paper.
 * VerticalFrameOf copies a pass's paper size and offsets into a frame. The column builders read
 * only that frame and the prepared texts' fitted sizes and extents, and they return columns of
 * text, right edge and top, grouped by point size. Split texts are measured line by line through
 * the caller's LineMeasure. The code-box helpers cut a typed postal code into seven per-box texts
 * with NthCharacter.
 */
#include "layout/VerticalPlacement.h"

#include "base/FullWidth.h"
#include "layout/VerticalText.h"

namespace quenby {

VerticalFrame VerticalFrameOf(const LayoutContext& context)
{
    return VerticalFrameOf(context.sheet, context.PaperWidthMm, context.PaperHeightMm, context.offsets);
}

VerticalFrame VerticalFrameOf(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                              const PrintOffsets& offsets)
{
    VerticalFrame f;
    f.W = paperWidthMm;
    f.H = paperHeightMm;
    f.T = offsets.OffsetTopMm;
    f.L = offsets.OffsetLeftMm;
    f.So = offsets.SenderOffsetMm;
    // On the New Year card the sender shift gives the addressee back most of what the card's
    // lower sender offset takes from it.
    f.D = f.H + f.So - offsets.SenderShift;
    f.paper = &sheet.paper;
    f.face = sheet.face;
    f.verticalFace = VerticalFace(f.face);
    return f;
}

QString NthCharacter(const QString& text, int k)
{
    qsizetype i = 0;
    for (int n = 1; i < text.size(); ++n) {
        // A high surrogate with a unit after it counts as one character of two units. Because n
        // starts at 1, a k below 1 never matches and the result is empty.
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (n == k)
            return text.mid(i, width);
        i += width;
    }
    return {};
}

bool AddresseeCodeInBoxes(const PaperEntry& paper)
{
    // The paper's own flag decides, except that long envelope no. 4 takes the boxes even when the
    // flag is unset.
    return paper.hasCodeBoxes || (paper.kind == PaperKind::LongEnvelope && paper.number == 4);
}

std::array<QString, 7> AddresseeCodeBoxCharacters(const QString& caption)
{
    std::array<QString, 7> boxes;
    const QString digits = NormalizePostalCode(caption);
    for (int k = 1; k <= 7; ++k)
        boxes[k - 1] = NthCharacter(k <= 3 ? caption : digits, k);
    return boxes;
}

std::array<QString, 7> SenderCodeBoxCharacters(const QString& typedCode)
{
    QString workText = typedCode;
    // The postal mark is removed before normalizing, and all seven boxes come from the normalized
    // text.
    workText.remove(QChar(u'〒'));
    const QString digits = NormalizePostalCode(workText);
    std::array<QString, 7> boxes;
    for (int k = 1; k <= 7; ++k)
        boxes[k - 1] = NthCharacter(digits, k);
    return boxes;
}

ColumnSet AddressColumns(const VerticalFrame& f, const PreparedSheet& prepared, double line2EndAboveMm,
                         const LineMeasure& measureLine)
{
    const auto& p1 = prepared.addressee;
    const double available = f.D - 50;
    const double right = f.L + VerticalAddressRightMm(f.W);
    const double top = f.T + kVerticalAddressTopMm;
    ColumnSet set{p1[1].FontSize(), {}};

    // Address line 3 stands two breadths left of line 1, in as many columns as it has lines.
    const double line3Right = right - 2 * p1[1].Height();
    if (LineBreakCount(p1[3].Caption()) == 0) {
        set.columns.push_back({p1[3].Caption(), line3Right, top});
    } else {
        const QStringList lines = SplitColumns(p1[3].Caption());
        for (int j = 0; j < lines.size(); ++j)
            set.columns.push_back({lines[j], line3Right - j * measureLine(lines[j], set.sizePt).height, top});
    }

    // Lines 1 and 2 share one column when both fit the length together.
    if (available > p1[1].Width() + p1[2].Width()) {
        // Equal lengths fail the strict test and take two columns.
        set.columns.push_back({p1[1].Caption() + p1[2].Caption(), right, top});
    } else {
        set.columns.push_back({p1[1].Caption(), right, top});
        set.columns.push_back(
            {p1[2].Caption(), right - p1[1].Height(), f.T + f.D - line2EndAboveMm - p1[2].Width()});
    }
    return set;
}

ReferenceName ReferenceNameOf(const PreparedSheet& prepared)
{
    const auto& p1 = prepared.addressee;
    return p1[4].Width() > p1[5].Width() ? ReferenceName::First : ReferenceName::Second;
}

ColumnSet NameColumns(const VerticalFrame& f, const PreparedSheet& prepared, ReferenceName reference,
                      const LineMeasure& measureLine)
{
    const auto& p1 = prepared.addressee;
    // The reference name is centred in the addressee's height and every name column ends where
    // it ends, so the honorifics stand level.
    const double length = reference == ReferenceName::First ? p1[4].Width() : p1[5].Width();
    // Example: D = 150 and a 60 mm reference start it at T + 45 and end every name column at T +
    // 105.
    const double top = f.T + (f.D - length) / 2;
    const double bottom = top + length;
    const double right = f.L + 0.6 * f.W;
    const double breadth = p1[4].Height();

    ColumnSet set{p1[4].FontSize(), {}};
    const QStringList lines = SplitColumns(p1[5].Caption());
    for (int j = 0; j < lines.size(); ++j)
        set.columns.push_back({lines[j], right - (j + 1) * breadth, bottom - measureLine(lines[j], set.sizePt).width});
    set.columns.push_back({p1[4].Caption(), right, bottom - p1[4].Width()});
    return set;
}

SenderColumns SenderColumnsOf(const VerticalFrame& f, const PreparedSheet& prepared, int shiftMm)
{
    const auto& p2 = prepared.sender;
    // Every sender column ends 15 mm above the paper's lower edge, moved by the sender offset.
    const double x0 = f.L + shiftMm + 0.33 * f.W;
    const double end = f.T + f.So + f.H - 15;
    const double b0 = p2[0].Height();
    const double b3 = p2[3].Height();
    SenderColumns sender;
    // Example: W = 100 with L and shift at 0 puts X0 at 33; with b0 = 5 and b3 = 6, the columns
    // after the code stand at 28, 23, 18, 12 and 6.
    sender.code = {p2[0].FontSize(), {{p2[0].Caption(), x0, end - p2[1].Width()}}};
    sender.groups = {{
        {p2[0].FontSize(),
         {{p2[1].Caption(), x0 - b0, end - p2[1].Width()}, {p2[2].Caption(), x0 - 2 * b0, end - p2[2].Width()}}},
        {p2[3].FontSize(),
         {{p2[3].Caption(), x0 - 3 * b0, end - p2[3].Width()},
          {p2[4].Caption(), x0 - 3 * b0 - b3, end - p2[4].Width()}}},
        {p2[5].FontSize(), {{p2[5].Caption(), x0 - 3 * b0 - 2 * b3, end - p2[5].Width()}}},
    }};
    return sender;
}

}  // namespace quenby
