/*
 * Builds the 80 x 72 mm sender-library panel. open fixes the mode and folder and refills the list
 * from SenderLibrary::entries; showAt then places it and focuses the name box. Clicking a list
 * entry copies its name into the box. Both buttons, and Enter in the box, only emit
 * commandSC(index); the owner then acts using mode(), folder(), TextS() and entryChosen().
 */
#include "shell/PictureS.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "senders/SenderLibrary.h"
#include "shell/CommandTable.h"
#include "shell/PictureButton.h"
#include "shell/ScreenMm.h"
#include "shell/SelectAllLineEdit.h"
#include "shell/TitleStrip.h"

namespace quenby {

namespace {
constexpr double kWidthMm = 80;
constexpr double kHeightMm = 72;
}  // namespace

PictureS::PictureS(QWidget* parent) : QFrame(parent)
{
    const ScreenMm mm(*parent);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    resize(mm.size(kWidthMm, kHeightMm));

    m_title = new TitleStrip(QString(), this);
    m_title->setGeometry(mm.rect(0, 0, kWidthMm, 6));
    m_close = CommandTable::makeButton(10, this);
    m_close->setGeometry(mm.rect(kWidthMm - 7, 0.5, 6, 5));

    m_labelS = new QLabel(this);
    m_labelS->setGeometry(mm.rect(3, 7.5, kWidthMm - 6, 5));
    m_fileS = new QListWidget(this);
    // One entry at most, so entryChosen concerns a single file.
    m_fileS->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fileS->setGeometry(mm.rect(3, 13, kWidthMm - 6, 40));
    m_label2 = new QLabel(QStringLiteral("ファイル名"), this);
    m_label2->setGeometry(mm.rect(3, 55, 18, 6));
    m_textS = new SelectAllLineEdit(this);
    m_textS->setGeometry(mm.rect(21, 55, kWidthMm - 24, 6));
    m_commandSC[0] = new QPushButton(QStringLiteral("保存"), this);
    m_commandSC[0]->setGeometry(mm.rect(kWidthMm - 43, 63.5, 19, 7));
    m_commandSC[1] = new QPushButton(QStringLiteral("削除"), this);
    m_commandSC[1]->setGeometry(mm.rect(kWidthMm - 22, 63.5, 19, 7));

    // i is captured by value: index 0 saves or recalls, index 1 deletes.
    for (int i = 0; i < 2; ++i)
        connect(m_commandSC[size_t(i)], &QPushButton::clicked, this, [this, i] { emit commandSC(i); });
    connect(m_textS, &QLineEdit::returnPressed, this, [this] { emit commandSC(0); });
    connect(m_fileS, &QListWidget::itemClicked, this, &PictureS::takeEntry);
}

QLineEdit* PictureS::TextS() const
{
    return m_textS;
}

bool PictureS::entryChosen() const
{
    // A current item can exist without being selected; after refresh there is none, so this gives
    // false.
    return m_fileS->currentItem() && m_fileS->currentItem()->isSelected();
}

void PictureS::open(Mode mode, const QString& title, const QString& folder, const QString& name)
{
    m_mode = mode;
    // Only button 0's caption follows the mode; the delete button stays the same.
    m_commandSC[0]->setText(mode == Mode::Save ? QStringLiteral("保存") : QStringLiteral("呼出"));
    m_title->setText(title);
    // Tests null, not empty: a default QString keeps the box's text, but an empty non-null string
    // clears it.
    if (!name.isNull())
        m_textS->setText(name);
    m_folder = folder;
    // Shown with the platform's separators; the tooltip carries the full path for a label too
    // narrow to show it all.
    m_labelS->setText(QDir::toNativeSeparators(folder));
    m_labelS->setToolTip(m_labelS->text());
    refresh();
}

void PictureS::showAt(QPoint bottomRight)
{
    // The size is subtracted to find the top-left corner: a 300 x 270 panel sent to (500, 400)
    // moves to (200, 130).
    move(bottomRight - QPoint(width(), height()));
    show();
    m_textS->setFocus(Qt::OtherFocusReason);
    // Focused already, it gains no focus and selects nothing by itself.
    m_textS->selectAll();
}

void PictureS::refresh()
{
    m_fileS->clear();
    m_fileS->addItems(SenderLibrary::entries(m_folder));
    // Row -1 leaves no current item, so no entry counts as chosen until one is clicked.
    m_fileS->setCurrentRow(-1);
}

void PictureS::takeEntry(QListWidgetItem* item)
{
    m_textS->setText(item->text());
    m_textS->setFocus(Qt::OtherFocusReason);
    m_textS->selectAll();
}

}  // namespace quenby
