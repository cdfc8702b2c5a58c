#include "print/CalibrationPage.h"

#include <cmath>
#include <utility>

#include "base/CodeBoxes.h"
#include "base/Numbers.h"
#include "base/PaperCatalogue.h"
#include "layout/HorizontalLayout.h"
#include "layout/VerticalPlacement.h"

namespace quenby {

namespace {

// The rows of a ruler across it, as distances from the edge the ruler runs along: the main
// row's marks are longer, and longer again every 5 mm, where a number stands.
constexpr double kMainMarkMm = 3;
constexpr double kLabelledMarkMm = 4;
constexpr double kFirstFineRowMm = 4.5;
constexpr double kFineRowPitchMm = 1.8;
constexpr double kFineMarkMm = 1;

struct Across {
    double from;
    double to;
};

Across rowAcross(int row, double value)
{
    const double inset = CalibrationPage::kRulerInsetMm;
    if (row == 0)
        return {inset, inset + (CalibrationPage::isLabelled(value) ? kLabelledMarkMm : kMainMarkMm)};
    const double from = inset + kFirstFineRowMm + (row - 1) * kFineRowPitchMm;
    return {from, from + kFineMarkMm};
}

double rowMiddle(int row)
{
    const Across a = rowAcross(row, 1);
    return (a.from + a.to) / 2;
}

class PaperPen {
public:
    PaperPen(const CalibrationSheet& sheet, DrawingSurface& surface) : m_sheet(sheet), m_surface(surface) {}

    void line(QPointF from, QPointF to)
    {
        const QPointF a = CalibrationPage::onPage(m_sheet, from);
        const QPointF b = CalibrationPage::onPage(m_sheet, to);
        m_surface.Line(a.x(), a.y(), b.x(), b.y());
    }

    // A text with its cell's top-left corner at a point of the paper, reading upright on the
    // paper: on the turned page of vertical writing the text is turned back.
    void text(const QString& text, QPointF paperMm)
    {
        const QPointF p = CalibrationPage::onPage(m_sheet, paperMm);
        m_surface.CurrentX = p.x();
        m_surface.CurrentY = p.y();
        if (m_sheet.direction == WritingDirection::Vertical)
            m_surface.PrintTurned(text);
        else
            m_surface.PrintInline(text);
    }

    // A text centred on a point of the paper.
    void centredText(const QString& text, QPointF paperMm)
    {
        this->text(text, paperMm - QPointF(m_surface.TextWidth(text) / 2, m_surface.TextHeight(text) / 2));
    }

    DrawingSurface& surface() { return m_surface; }

private:
    const CalibrationSheet& m_sheet;
    DrawingSurface& m_surface;
};

// One ruler; alongTop says whether it runs along the top edge (measuring across the paper) or
// along the left edge (measuring down it).
void drawRuler(PaperPen& pen, bool alongTop)
{
    const auto point = [alongTop](double value, double across) {
        return alongTop ? QPointF(value, across) : QPointF(across, value);
    };
    for (int row = 0; row < CalibrationPage::kRows; ++row) {
        for (const double value : CalibrationPage::markValues(row)) {
            const Across a = rowAcross(row, value);
            pen.line(point(value, a.from), point(value, a.to));
        }
    }
    // Each row's tenths, after its last mark, in smaller type.
    const double size = std::exchange(pen.surface().FontSize, CalibrationPage::kRowLabelPt);
    for (int row = 0; row < CalibrationPage::kRows; ++row)
        pen.centredText(QString::number(2 * row), point(CalibrationPage::kRulerEndMm + 3, rowMiddle(row)));
    pen.surface().FontSize = size;
    for (const double value : CalibrationPage::markValues(0)) {
        if (CalibrationPage::isLabelled(value))
            pen.centredText(QString::number(int(value)), point(value, CalibrationPage::kRulerInsetMm - 2.5));
    }
    pen.centredText(alongTop ? QStringLiteral("右") : QStringLiteral("下"),
                    point(CalibrationPage::kRulerEndMm + 7, rowMiddle(2)));
}

QString settingName(const QString& item)
{
    // "000 Auto-1" names the set-up after its number.
    const qsizetype space = item.indexOf(QLatin1Char(' '));
    return space < 0 ? item : item.mid(space + 1);
}

}  // namespace

QList<double> CalibrationPage::markValues(int row)
{
    Q_ASSERT(row >= 0 && row < kRows);
    QList<double> values;
    const int last = row == 0 ? int(kRulerEndMm) : int(kRulerEndMm) - 1;
    for (int n = int(kRulerStartMm); n <= last; ++n) {
        values.append(n + row * kFineStepMm);
    }
    return values;
}

bool CalibrationPage::isLabelled(double value)
{
    return std::fmod(std::fabs(value), 5.0) == 0;
}

QList<QPointF> CalibrationPage::digitCentres(const CalibrationSheet& sheet)
{
    const PaperEntry& paper = PaperCatalogue::entry(sheet.paperIndex);
    const double half = CodeBoxes::kDigitCellMm / 2;
    const double down = CodeBoxes::kDigitTopMm + half;
    QList<QPointF> centres;
    if (sheet.direction == WritingDirection::Vertical) {
        if (!AddresseeCodeInBoxes(paper))
            return centres;
        for (int box = 1; box <= CodeBoxes::kCount; ++box)
            centres.append({sheet.paperWidthMm - CodeBoxes::verticalPrintDigitInsetMm(box) - half, down});
    } else {
        if (!paper.hasCodeBoxes)
            return centres;
        for (int box = 1; box <= CodeBoxes::kCount; ++box)
            centres.append(
                {CodeBoxes::digitLeftMm(box, 0, sheet.paperWidthMm, CodeBoxes::kPrinterShiftMm) + half, down});
    }
    return centres;
}

QPointF CalibrationPage::addressStart(const CalibrationSheet& sheet)
{
    if (sheet.direction == WritingDirection::Vertical)
        return {VerticalAddressRightMm(sheet.paperWidthMm), kVerticalAddressTopMm};
    const bool landscape = PaperCatalogue::entry(sheet.paperIndex).landscape();
    return {HorizontalAddresseeCentreMm(sheet.paperWidthMm, landscape), HorizontalAddresseeTopMm(sheet.paperHeightMm)};
}

QPointF CalibrationPage::onPage(const CalibrationSheet& sheet, QPointF paperMm)
{
    const PrintOffsets& o = sheet.offsets;
    // The turned page of vertical writing: its x runs down the paper, its y from the paper's
    // right edge towards its left, as the vertical printer layout places its columns.
    if (sheet.direction == WritingDirection::Vertical)
        return {o.OffsetTopMm + paperMm.y(), o.OffsetLeftMm + sheet.paperWidthMm - paperMm.x()};
    return {o.OffsetLeftMm + paperMm.x(), o.OffsetTopMm + paperMm.y()};
}

QPointF CalibrationPage::onPaper(const CalibrationSheet& sheet, QPointF pageMm)
{
    const PrintOffsets& o = sheet.offsets;
    if (sheet.direction == WritingDirection::Vertical)
        return {o.OffsetLeftMm + sheet.paperWidthMm - pageMm.y(), pageMm.x() - o.OffsetTopMm};
    return {pageMm.x() - o.OffsetLeftMm, pageMm.y() - o.OffsetTopMm};
}

QPointF CalibrationPage::adjustmentsAfter(const CalibrationSheet& sheet, double downReadingMm, double rightReadingMm)
{
    const auto hundredths = [](double mm) { return std::round(mm * 100) / 100; };
    return {hundredths(sheet.adjustRightMm + rightReadingMm / sheet.rightPerAdjustMm),
            hundredths(sheet.adjustDownMm + downReadingMm / sheet.downPerAdjustMm)};
}

QStringList CalibrationPage::captions(const CalibrationSheet& sheet)
{
    const QString printer = sheet.printer.isEmpty() ? QStringLiteral("なし（PDF ファイル）") : sheet.printer;
    return {
        QStringLiteral("用紙: %1").arg(PaperCatalogue::entry(sheet.paperIndex).name),
        QStringLiteral("書き方: %1").arg(sheet.direction == WritingDirection::Vertical ? QStringLiteral("縦書き")
                                                                                        : QStringLiteral("横書き")),
        QStringLiteral("プリンタ: %1").arg(printer),
        QStringLiteral("用紙設定: %1").arg(settingName(sheet.paperSetting)),
        QStringLiteral("印刷位置調節: 縦 %1 mm / 横 %2 mm").arg(NumberText(sheet.adjustDownMm), NumberText(sheet.adjustRightMm)),
        QStringLiteral("用紙の上端と左端が目盛りを切る所を読み、"),
        QStringLiteral("「下」「右」に入力します（数字＋段の 1/10 mm）"),
    };
}

void CalibrationPage::draw(const CalibrationSheet& sheet, DrawingSurface& surface)
{
    PaperPen pen(sheet, surface);
    surface.LineWidthMm = kLineWidthMm;
    surface.FontName = sheet.face;
    surface.FontSize = kSmallTypePt;
    drawRuler(pen, true);
    drawRuler(pen, false);

    QList<QPointF> crosses = digitCentres(sheet);
    crosses.append(addressStart(sheet));
    for (const QPointF& c : crosses) {
        pen.line(c - QPointF(kCrossArmMm, 0), c + QPointF(kCrossArmMm, 0));
        pen.line(c - QPointF(0, kCrossArmMm), c + QPointF(0, kCrossArmMm));
    }

    // The small type below the middle of the paper, lines stacked as the paper reads.
    QPointF lineStart(0.28 * sheet.paperWidthMm, 0.55 * sheet.paperHeightMm);
    for (const QString& line : captions(sheet)) {
        pen.text(line, lineStart);
        lineStart.ry() += surface.TextHeight(line);
    }
}

}  // namespace quenby
