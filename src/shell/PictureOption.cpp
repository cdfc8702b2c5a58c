/*
 * Lays out the settings panel at 100 x 44 mm, each position given in millimetres through ScreenMm
 * on the parent. It holds a title strip with close command 6, a note, the adjustment button and
 * two option boxes. The panel connects nothing itself: owners and binders reach every part through
 * its accessors.
 */
#include "shell/PictureOption.h"

#include <QCheckBox>
#include <QPushButton>

#include "shell/CommandTable.h"
#include "shell/PictureButton.h"
#include "shell/ScreenMm.h"
#include "shell/TickBox.h"
#include "shell/TitleStrip.h"

namespace quenby {

PictureOption::PictureOption(QWidget* parent) : QFrame(parent)
{
    const ScreenMm mm(*parent);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    resize(mm.size(100, 44));

    m_title = new TitleStrip(QStringLiteral("　設　定"), this);
    m_title->setGeometry(mm.rect(0, 0, 100, 6));
    m_close = CommandTable::makeButton(6, this);
    m_close->setGeometry(mm.rect(93, 0.5, 6, 5));

    m_note = new QLabel(QStringLiteral("各用紙ごとに印刷位置の調節を設定できます"), this);
    m_note->setGeometry(mm.rect(3, 8, 94, 5));
    m_commandAdjust = new QPushButton(QStringLiteral("各用紙の印刷位置調節"), this);
    m_commandAdjust->setGeometry(mm.rect(3, 14, 60, 7));

    // This option is a TickBox, unlike the plain QCheckBox below, and the binder reads and sets it
    // through TickValue and SetTick.
    m_checkAutoKanjiCancel = new TickBox(QStringLiteral("縦書き時に自動漢数字変換をしない"), this);
    m_checkAutoKanjiCancel->setGeometry(mm.rect(3, 24, 94, 6));
    m_checkTalrPos = new QCheckBox(QStringLiteral("(隠しコマンド)はがき、長形で横書き時に郵便番号を住所の上へ印刷"), this);
    m_checkTalrPos->setGeometry(mm.rect(3, 31, 94, 6));
    // Hidden from the start, yet the binder still keeps its state in step with the document.
    m_checkTalrPos->hide();
}

}  // namespace quenby
