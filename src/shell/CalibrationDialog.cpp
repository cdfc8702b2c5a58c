/*
 * Turns the two readings from a printed calibration page into new adjustments for that page's
 * paper, and provides the dialog that asks for the readings. CalibrationAdjustment::apply keeps
 * the row's two texts before it writes, so undo can put them back exactly as they were. Each apply
 * replaces what was kept and undo clears it, which gives one level of undo.
 */
#include "shell/CalibrationDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Numbers.h"
#include "base/PaperCatalogue.h"
#include "document/AddressDocument.h"

namespace quenby {

namespace {

// Six characters hold a reading such as -12.34.
constexpr int kReadingMaxLength = 6;

double readingOf(const QLineEdit* input)
{
    // The comma becomes a point before parsing, so "1,5" reads as 1.5; the text shown in the input
    // is left as typed.
    return NumericValue(QString(input->text()).replace(QLatin1Char(','), QLatin1Char('.')));
}

QString adjustmentText(double mm)
{
    // No "-0" for an adjustment that came back to nothing.
    return NumberText(mm == 0 ? 0.0 : mm);
}

}  // namespace

void CalibrationAdjustment::apply(AddressDocument& document, const CalibrationSheet& sheet, double downMm,
                                  double rightMm)
{
    const int paper = sheet.paperIndex;
    // Both texts are kept as stored, not as numbers, so an undo restores exactly what the row
    // held.
    m_before = Before{paper, document.offsetRow(AddressDocument::Pt, paper), document.offsetRow(AddressDocument::Py, paper)};
    // The new adjustments depend on the sheet as well as on both readings; adjustmentText writes a
    // result of -0 as 0.
    const QPointF after = CalibrationPage::adjustmentsAfter(sheet, downMm, rightMm);
    document.setOffsetRow(AddressDocument::Pt, paper, adjustmentText(after.y()));
    document.setOffsetRow(AddressDocument::Py, paper, adjustmentText(after.x()));
}

void CalibrationAdjustment::undo(AddressDocument& document)
{
    // An undo before any apply, or a second undo in a row, leaves the row untouched.
    if (!m_before)
        return;
    document.setOffsetRow(AddressDocument::Pt, m_before->paper, m_before->down);
    document.setOffsetRow(AddressDocument::Py, m_before->paper, m_before->right);
    m_before.reset();
}

CalibrationDialog::CalibrationDialog(const CalibrationSheet& sheet, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("用紙「%1」の確認ページで、用紙の上端が左の目盛りを切る所の値を「下」に、"
                                           "左端が上の目盛りを切る所の値を「右」に入れて下さい。\n"
                                           "値は数字の目盛りと、端に触れる印の段（0 2 4 6 8 は 1/10 mm）で読みます。")
                                .arg(PaperCatalogue::entry(sheet.paperIndex).name.trimmed()),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* form = new QFormLayout;
    m_down = new QLineEdit(QStringLiteral("0"), this);
    m_right = new QLineEdit(QStringLiteral("0"), this);
    for (QLineEdit* input : {m_down, m_right})
        input->setMaxLength(kReadingMaxLength);
    form->addRow(QStringLiteral("下 (mm)"), m_down);
    form->addRow(QStringLiteral("右 (mm)"), m_right);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    m_apply = new QPushButton(QStringLiteral("調節する"), this);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_apply->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting the preset 0 lets the first keystroke replace it.
    m_down->selectAll();
    m_down->setFocus(Qt::OtherFocusReason);
}

double CalibrationDialog::downMm() const
{
    return readingOf(m_down);
}

double CalibrationDialog::rightMm() const
{
    return readingOf(m_right);
}

}  // namespace quenby
