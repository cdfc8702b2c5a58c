#include "layout/HorizontalLayout.h"

#include <QList>
#include <algorithm>
#include <array>

#include "base/CodeBoxes.h"
#include "base/FullWidth.h"
#include "layout/PreparedSheet.h"
#include "layout/SheetLines.h"
#include "layout/VerticalPlacement.h"

namespace quenby {
namespace {

constexpr int kLines = 6;

// Size factors of the six lines: the address lines are set smaller than the names, and the
// sender smaller than the addressee except for its name lines.
constexpr std::array<double, kLines> kAddresseeFactor{0.8, 0.8, 0.8, 0.8, 1.0, 1.0};
constexpr std::array<double, kLines> kSenderFactor{0.5, 0.5, 0.5, 0.8, 0.8, 0.5};

// The paper as this pass sets it: the catalogue's facts at the layout size of the context.
struct Paper {
    double width;
    double height;
    const PaperEntry& entry;
    bool landscape;
};

using Lines = std::array<MeasuredText, kLines>;

// 長形４号封筒 upright, 90 mm wide: the narrowest paper, the only one with a wider fit limit.
bool isLongEnvelope4(const PaperEntry& paper)
{
    return paper.isUprightLongEnvelope() && paper.number == 4;
}

// The size every line starts from: 14 pt per 100 mm of paper width in the chosen size class,
// larger on postcards and long envelope no. 4, smaller on envelopes held sideways.
double baseSize(const Paper& paper, double fontScale)
{
    double size = paper.width / 100 * 14 * fontScale;
    if (paper.entry.isPostcard() || isLongEnvelope4(paper.entry))
        size *= 1.2;
    if (paper.landscape)
        size *= 0.6;
    return size;
}

QString withHonorific(const QString& name, const QString& honorific)
{
    if (name.isEmpty() || honorific.isEmpty())
        return QString();
    return ToFullWidth(name + QLatin1Char(' ') + honorific);
}

QString addresseeLineText(const AddressSheet& sheet, int i)
{
    QString text = sheet.addressee[i];
    return text.replace(QLatin1Char('?'), QLatin1Char('-'));
}

void prepareAddresseeLines(const AddressSheet& sheet, Lines& lines)
{
    for (int i = 0; i < kLines; ++i) {
        lines[i].setFontName(sheet.face);
        lines[i].setCaption(addresseeLineText(sheet, i));
    }
    for (std::size_t n = 0; n < sheet.honorifics.size(); ++n) {
        const std::size_t nameLine = AddresseeLine::kFirstName + n;
        const QString named = withHonorific(sheet.addressee[nameLine], sheet.honorifics[n]);
        if (!named.isEmpty())
            lines[nameLine].setCaption(named);
    }
}

void prepareSenderLines(const AddressSheet& sheet, Lines& lines)
{
    for (int i = 0; i < kLines; ++i) {
        lines[i].setFontName(sheet.face);
        lines[i].setCaption(sheet.sender[i]);
    }
}

double widestLine(const Lines& lines)
{
    double widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, line.Width());
    return widest;
}

bool codeGoesInLine(const AddressSheet& sheet, const Paper& paper)
{
    return !paper.entry.hasCodeBoxes || sheet.codeInLine;
}

// Draws the first seven characters of the normalised code into the boxes and then starts the
// address one line of the code's size below the block's top, whether or not a code was drawn.
void drawCodeBoxes(const LayoutContext& context, DrawingSurface& surface, const MeasuredText& code,
                   double blockLeft, double blockTop)
{
    const PrintOffsets& offsets = context.offsets;
    // The print pass puts the digits 3.5 mm further left than the preview does.
    const double shift = context.isPrintPass() ? CodeBoxes::kPrinterShiftMm : CodeBoxes::kPreviewShiftMm;
    surface.FontSize = CodeBoxes::kDigitSizePt;
    const std::array<QString, 7> boxes = HorizontalCodeBoxCharacters(code.Caption());
    for (int box = 1; box <= 7 && !boxes[box - 1].isEmpty(); ++box) {
        surface.CurrentY = offsets.OffsetTopMm + CodeBoxes::kDigitTopMm - surface.EmBoxInset();
        surface.CurrentX = CodeBoxes::digitLeftMm(box, offsets.OffsetLeftMm, context.PaperWidthMm, shift);
        surface.PrintInline(boxes[box - 1]);
    }
    surface.CurrentY = blockTop;
    surface.CurrentX = blockLeft;
    surface.FontSize = code.FontSize();
    surface.PrintLine(QString());
}

// Sizes the addressee lines for the paper and returns the block's width. The block may take half
// the paper's width (seven tenths on the narrow long envelope no. 4); a wider block shrinks as a
// whole and is centred on the limit without measuring again.
double sizeAddresseeLines(const Paper& paper, float fontScale, Lines& lines)
{
    const double base = baseSize(paper, fontScale);
    for (int i = 0; i < kLines; ++i)
        lines[i].setFontSize(base * kAddresseeFactor[i]);

    double blockWidth = widestLine(lines);
    const double limit = (isLongEnvelope4(paper.entry) ? 0.7 : 0.5) * paper.width;
    if (blockWidth > limit) {
        const double factor = limit / blockWidth;
        for (auto& line : lines)
            line.setFontSize(line.FontSize() * factor);
        blockWidth = limit;
    }
    return blockWidth;
}

void sizeSenderLines(const Paper& paper, float fontScale, Lines& lines)
{
    const double base = baseSize(paper, fontScale);
    for (int i = 0; i < kLines; ++i)
        lines[i].setFontSize(base * kSenderFactor[i]);
}

void layoutAddressee(const LayoutContext& context, const Paper& paper, DrawingSurface& surface)
{
    const AddressSheet& sheet = context.sheet;
    Lines lines = context.prepared.addressee;
    const double blockWidth = sizeAddresseeLines(paper, sheet.FontScale, lines);

    const PrintOffsets& offsets = context.offsets;
    const double blockLeft =
        offsets.OffsetLeftMm + HorizontalAddresseeCentreMm(paper.width, paper.landscape) - blockWidth / 2;
    const double blockTop = offsets.OffsetTopMm + HorizontalAddresseeTopMm(paper.height);
    surface.CurrentY = blockTop;

    surface.FontSize = lines[0].FontSize();
    surface.CurrentX = blockLeft;
    if (codeGoesInLine(sheet, paper)) {
        if (!lines[0].Caption().isEmpty())
            surface.PrintLine(QStringLiteral("〒") + lines[0].Caption());
    } else {
        drawCodeBoxes(context, surface, lines[0], blockLeft, blockTop);
    }

    for (int i = 1; i <= 4; ++i) {
        surface.FontSize = lines[i].FontSize();
        surface.CurrentX = blockLeft;
        surface.PrintLine(lines[i].Caption());
    }

    // Name (2) ends where name (1) ends, at their sizes after any shrinking.
    surface.FontSize = lines[5].FontSize();
    surface.CurrentX = blockLeft;
    if (!lines[5].Caption().isEmpty()) {
        surface.CurrentX = blockLeft + lines[4].Width() - lines[5].Width();
        surface.PrintLine(lines[5].Caption());
    }
}

void layoutSender(const LayoutContext& context, const Paper& paper, DrawingSurface& surface)
{
    Lines lines = context.prepared.sender;
    sizeSenderLines(paper, context.sheet.FontScale, lines);

    // Left-aligned, with the widest line ending 10 mm from the paper's right edge.
    const PrintOffsets& offsets = context.offsets;
    const double blockLeft = offsets.OffsetLeftMm + paper.width - widestLine(lines) - 10;
    surface.CurrentY =
        offsets.OffsetTopMm + offsets.SenderOffsetMm + (paper.landscape ? 0.65 : 0.8) * paper.height;
    for (const auto& line : lines) {
        surface.CurrentX = blockLeft;
        surface.FontSize = line.FontSize();
        surface.PrintLine(line.Caption());
    }
}

}  // namespace

std::array<QString, 7> HorizontalCodeBoxCharacters(const QString& caption)
{
    // Counted in code points, so a character outside the BMP fills one box and is never split.
    const QString normalized = NormalizePostalCode(caption);
    std::array<QString, 7> boxes;
    for (int k = 1; k <= 7; ++k)
        boxes[k - 1] = NthCharacter(normalized, k);
    return boxes;
}

std::optional<std::array<QString, 7>> HorizontalAddresseeCodeBoxes(const AddressSheet& sheet)
{
    const Paper paper{sheet.paper.layoutWidthMm, sheet.paper.layoutHeightMm, sheet.paper, sheet.paper.landscape()};
    if (codeGoesInLine(sheet, paper))
        return std::nullopt;
    return HorizontalCodeBoxCharacters(addresseeLineText(sheet, 0));
}

double HorizontalAddresseeTopMm(double paperHeightMm)
{
    return 0.3 * paperHeightMm;
}

double HorizontalAddresseeCentreMm(double paperWidthMm, bool landscapePaper)
{
    return paperWidthMm / 2 - (landscapePaper ? 20 : 0);
}

void PrepareHorizontal(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm, PreparedSheet& prepared)
{
    const Paper paper{paperWidthMm, paperHeightMm, sheet.paper, sheet.paper.landscape()};
    if (sheet.ticked.addressee) {
        prepareAddresseeLines(sheet, prepared.addressee);
        sizeAddresseeLines(paper, sheet.FontScale, prepared.addressee);
    }
    if (sheet.ticked.sender) {
        prepareSenderLines(sheet, prepared.sender);
        sizeSenderLines(paper, sheet.FontScale, prepared.sender);
    }
}

void LayoutHorizontal(const LayoutContext& context, DrawingSurface& surface)
{
    const AddressSheet& sheet = context.sheet;
    const Paper paper{context.PaperWidthMm, context.PaperHeightMm, sheet.paper, sheet.paper.landscape()};

    surface.FontName = sheet.face;
    if (sheet.ticked.addressee)
        layoutAddressee(context, paper, surface);
    if (sheet.ticked.sender)
        layoutSender(context, paper, surface);
}

}  // namespace quenby
