/*
 * Builds the print dialog's widgets in a single five-column grid and defines the dialog's fixed
 * texts. Both the range row and the copies row are built here, with every range element hidden and
 * its boxes disabled; FormPrt's prepare methods later show one row or the other. "すべて" and the
 * copies heading share one grid cell, so whichever is shown covers the other. The note frame's
 * label is left empty here and filled when the dialog first opens.
 */
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "print/FormPrt.h"
#include "print/PaperSettingItems.h"

namespace quenby {

namespace {

// Limits typed input in the copies box to three characters, such as "999".
constexpr int kCopiesMaxLength = 3;

QPushButton* plainButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // Only "印刷開始" answers Enter, whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// A copy of PaperSettingItems' list, so the dialog's fixed items match those that
// PaperSettingItems puts into the paper list.
const QStringList FormPrt::kFixedItems = PaperSettingItems::kFixedItems;

// Joined with CRLF; the empty strings become blank lines between the note's paragraphs.
const QString FormPrt::kNote = QStringList{
    QStringLiteral("印刷が著しくズレるなど正しい位置に印刷されない時は、"),
    QStringLiteral("この画面の 用紙指定 を、"),
    QString(),
    QStringLiteral("　[Auto-1]～[Auto-3]、[はがき]、[長形4号封筒]・・・など、"),
    QString(),
    QStringLiteral("他の設定にして試してみて下さい"),
    QString(),
    QStringLiteral("若干のズレは、元の画面に戻り、設定から各用紙の印刷位置調節を設定して下さい"),
}.join(QStringLiteral("\r\n"));

void FormPrt::buildElements()
{
    setWindowTitle(kCaption);
    // Fixed size, a close box, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    auto* grid = new QGridLayout;
    int row = 0;
    m_labelPrt[0] = new QLabel(QStringLiteral("プリンタ名"), this);
    grid->addWidget(m_labelPrt[0], row++, 0, 1, 5);
    m_comboPrt = new QComboBox(this);
    m_comboPrt->setEditable(false);
    grid->addWidget(m_comboPrt, row++, 0, 1, 5);

    m_labelF1 = new QLabel(QStringLiteral("フチなし印刷機能・フィットページ印刷機能はOFFにしておいて下さい（標準印刷にする）→"), this);
    m_labelF1->setWordWrap(true);
    m_labelF1->setStyleSheet(QStringLiteral("color: red;"));
    m_command2 = plainButton(QStringLiteral("プロパティ"), this);
    grid->addWidget(m_labelF1, row, 0, 1, 4);
    grid->addWidget(m_command2, row++, 4);

    m_labelPrt[2] = new QLabel(QStringLiteral("用紙指定"), this);
    grid->addWidget(m_labelPrt[2], row++, 0, 1, 5);
    m_comboPSL = new QComboBox(this);
    m_comboPSL->setEditable(false);
    grid->addWidget(m_comboPSL, row++, 0, 1, 5);

    // The range row, shown in batch mode just above the copies row.
    m_optionSE[1] = new QRadioButton(QStringLiteral("範囲指定"), this);
    m_textSE[0] = new QLineEdit(this);
    m_labelSE = new QLabel(QStringLiteral("～"), this);
    m_textSE[1] = new QLineEdit(this);
    grid->addWidget(m_optionSE[1], row, 0);
    grid->addWidget(m_textSE[0], row, 1);
    grid->addWidget(m_labelSE, row, 2, Qt::AlignCenter);
    grid->addWidget(m_textSE[1], row++, 3);

    // The copies row; in batch mode "すべて" lies over its heading.
    m_labelPrt[1] = new QLabel(QStringLiteral("印刷部数"), this);
    m_optionSE[0] = new QRadioButton(QStringLiteral("すべて"), this);
    // Filling its background hides the copies heading beneath it in the same cell when both would
    // otherwise show.
    m_optionSE[0]->setAutoFillBackground(true);
    m_optionSE[0]->setChecked(true);
    m_textPrt = new QLineEdit(QStringLiteral("1"), this);
    m_textPrt->setMaxLength(kCopiesMaxLength);
    // The print command enables it; batch printing hides it.
    m_textPrt->setEnabled(false);
    // Routes the box's key presses to FormPrt::eventFilter, which turns Up and Down into copy
    // steps.
    m_textPrt->installEventFilter(this);
    m_commandC[0] = plainButton(QStringLiteral("▲"), this);
    m_commandC[1] = plainButton(QStringLiteral("▼"), this);
    for (QPushButton* button : m_commandC)
        button->setMaximumWidth(button->fontMetrics().height() * 2);
    grid->addWidget(m_labelPrt[1], row, 0);
    grid->addWidget(m_optionSE[0], row, 0);
    grid->addWidget(m_textPrt, row, 1);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(m_commandC[0]);
    arrows->addWidget(m_commandC[1]);
    grid->addLayout(arrows, row++, 2, 1, 2, Qt::AlignLeft);

    for (QWidget* batchOnly : {static_cast<QWidget*>(m_optionSE[0]), static_cast<QWidget*>(m_optionSE[1]),
                               static_cast<QWidget*>(m_textSE[0]), static_cast<QWidget*>(m_textSE[1]),
                               static_cast<QWidget*>(m_labelSE)})
        batchOnly->hide();
    for (QLineEdit* box : m_textSE)
        box->setEnabled(false);

    m_commandPrt[0] = new QPushButton(QStringLiteral("印刷開始"), this);
    // Makes Enter press "印刷開始"; the other buttons come from plainButton with autoDefault off, so
    // they never take Enter.
    m_commandPrt[0]->setDefault(true);
    m_commandPrt[1] = plainButton(QStringLiteral("キャンセル"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_commandPrt[0]);
    buttons->addWidget(m_commandPrt[1]);
    grid->addLayout(buttons, row++, 0, 1, 5);

    m_shape1 = new QFrame(this);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setStyleSheet(QStringLiteral(
        "#Shape1 { border: 1px solid blue; border-radius: 8px; background-color: rgb(255, 255, 225); }"));
    // Left empty here; openFirstTime sets its text to kNote.
    m_label1 = new QLabel(m_shape1);
    m_label1->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
    m_label1->setWordWrap(true);
    auto* note = new QVBoxLayout(m_shape1);
    note->addWidget(m_label1);
    grid->addWidget(m_shape1, row++, 0, 1, 5);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    // SetFixedSize fixes the dialog to its layout's size hint, so it resizes only when its
    // contents change, such as rows being shown or hidden.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace quenby
