/*
 * Builds the panel for adjusting the print position of each paper. It has a title strip with a
 * close button, one row per catalogue paper with three text inputs and a calibration button, and
 * an undo button below the rows. Edits are reported through rowChanged after commas become dots;
 * the calibration and undo buttons only emit signals. open places the panel and focuses the
 * current paper's TextPt input.
 */
#include "shell/PictureAdjust.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "shell/CommandTable.h"
#include "shell/PictureButton.h"
#include "shell/ScreenMm.h"
#include "shell/SelectAllLineEdit.h"
#include "shell/TitleStrip.h"

namespace quenby {

namespace {
constexpr double kWidthMm = 122;
constexpr double kFirstRowMm = 22.5;
constexpr double kRowMm = 5.6;
// Columns start 20 mm apart and are 16 mm wide; each heading widens 2 mm on both sides to fill the
// 4 mm gap.
constexpr double kInputLeftMm[3] = {50, 70, 90};
constexpr double kInputWidthMm = 16;
constexpr double kCalibrationLeftMm = 108;
constexpr double kCalibrationWidthMm = 12;
constexpr double kUndoRowMm = 7;
}  // namespace

PictureAdjust::PictureAdjust(QWidget* parent) : QFrame(parent)
{
    const ScreenMm mm(*parent);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // rowsEnd is the bottom of the last paper row. The panel adds the undo row and a 3 mm margin
    // below it.
    const double rowsEnd = kFirstRowMm + PaperCatalogue::kCount * kRowMm;
    resize(mm.size(kWidthMm, rowsEnd + kUndoRowMm + 3));

    m_title = new TitleStrip(QStringLiteral("　各用紙の印刷位置調節の設定"), this);
    m_title->setGeometry(mm.rect(0, 0, kWidthMm, 6));
    m_close = CommandTable::makeButton(9, this);
    m_close->setGeometry(mm.rect(kWidthMm - 7, 0.5, 6, 5));

    auto* note = new QLabel(QStringLiteral("※単位はmmで指定します。(-)～(+)mm"), this);
    note->setGeometry(mm.rect(3, 7.5, 100, 5));
    // Each heading takes two lines, so the whole of it fits over its column.
    const QString headings[3] = {QStringLiteral("全体\n（縦方向）"), QStringLiteral("全体\n（横方向）"),
                                 QStringLiteral("差出人\n（縦方向）")};
    for (int c = 0; c < 3; ++c) {
        auto* heading = new QLabel(headings[c], this);
        heading->setAlignment(Qt::AlignCenter);
        heading->setGeometry(mm.rect(kInputLeftMm[c] - 2, 12.5, kInputWidthMm + 4, 9.5));
    }

    m_labelAdjust = new QLabel(QStringLiteral("*"), this);
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        // Row i starts 22.5 + 5.6·i mm from the top, so row 3 starts at 39.3 mm.
        const double top = kFirstRowMm + i * kRowMm;
        m_labelPName[size_t(i)] = new QLabel(PaperCatalogue::entry(i).name, this);
        // Each widget is 0.6 mm shorter than the row pitch, which leaves a gap between rows.
        m_labelPName[size_t(i)]->setGeometry(mm.rect(6, top, 42, kRowMm - 0.6));
        for (int c = 0; c < 3; ++c) {
            auto* input = new SelectAllLineEdit(this);
            input->setMaxLength(kMaxLength);
            input->setGeometry(mm.rect(kInputLeftMm[c], top, kInputWidthMm, kRowMm - 0.6));
            const auto column = Column(c);
            connect(input, &QLineEdit::textChanged, this, [this, column, i] { onTextChanged(column, i); });
            m_inputs[size_t(c)][size_t(i)] = input;
        }
        auto* calibration = new QPushButton(QStringLiteral("確認"), this);
        calibration->setToolTip(QStringLiteral("この用紙の印刷位置の確認ページを印刷します"));
        // Without focus, tabbing moves between the inputs and skips the calibration buttons.
        calibration->setFocusPolicy(Qt::NoFocus);
        calibration->setGeometry(mm.rect(kCalibrationLeftMm, top, kCalibrationWidthMm, kRowMm - 0.6));
        connect(calibration, &QPushButton::clicked, this, [this, i] { emit calibrationRequested(i); });
        m_calibration[size_t(i)] = calibration;
    }
    m_undoCalibration = new QPushButton(QStringLiteral("確認ページの調節を元に戻す"), this);
    m_undoCalibration->setGeometry(mm.rect(kInputLeftMm[0], rowsEnd + 1.5, kWidthMm - kInputLeftMm[0] - 2, kUndoRowMm - 1.5));
    // Stays disabled until setUndoCalibrationEnabled(true).
    m_undoCalibration->setEnabled(false);
    connect(m_undoCalibration, &QPushButton::clicked, this, &PictureAdjust::undoCalibrationRequested);
    m_labelAdjust->setGeometry(mm.rect(2, kFirstRowMm, 3, kRowMm - 0.6));
}

QLineEdit* PictureAdjust::input(Column column, int row) const
{
    return m_inputs.at(size_t(column)).at(size_t(row));
}

QLineEdit* PictureAdjust::TextPt(int i) const
{
    return input(Pt, i);
}

QLineEdit* PictureAdjust::TextPy(int i) const
{
    return input(Py, i);
}

QLineEdit* PictureAdjust::TextPs(int i) const
{
    return input(Ps, i);
}

void PictureAdjust::setRowText(Column column, int row, const QString& text)
{
    QLineEdit* x = input(column, row);
    // QLineEdit::setText cuts text to maxLength, so the limit is raised first to keep a longer
    // stored value whole.
    x->setMaxLength(std::max(int(kMaxLength), int(text.size())));
    x->setText(text);
}

void PictureAdjust::onTextChanged(Column column, int row)
{
    QLineEdit* x = input(column, row);
    // The limit follows the text back down to kMaxLength. Until then a too-long value can be
    // shortened but not lengthened.
    x->setMaxLength(std::max(int(kMaxLength), int(x->text().size())));
    // Writing the corrected text back raises this handler once more, which then finds no
    // comma and reports the row; the outer run reports it again, as every change does.
    if (x->text().contains(QLatin1Char(',')))
        x->setText(QString(x->text()).replace(QLatin1Char(','), QLatin1Char('.')));
    emit rowChanged(column, row);
}

void PictureAdjust::setUndoCalibrationEnabled(bool enabled)
{
    m_undoCalibration->setEnabled(enabled);
}

void PictureAdjust::markRow(int i)
{
    // Only the vertical position changes: the "*" marker moves level with LabelPName(i) and keeps
    // its x.
    m_labelAdjust->move(m_labelAdjust->x(), LabelPName(i)->y());
}

void PictureAdjust::open(const QRect& settingsPanel, int clientHeight, int currentPaper)
{
    // The right edge lines up with the settings panel's right edge, and the panel is centred
    // vertically. With clientHeight 700 and a height of 500, the top is at 100.
    move(settingsPanel.left() + settingsPanel.width() - width(), (clientHeight - height()) / 2);
    show();
    raise();
    // currentPaper must be a catalogue row.
    TextPt(currentPaper)->setFocus(Qt::OtherFocusReason);
}

}  // namespace quenby
