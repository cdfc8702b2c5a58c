// The sender library on the main window: the save and recall buttons right of the sender block
// and the sender panel they open.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "companions/CompanionCommands.h"
#include "senders/SenderLibrary.h"
#include "shell/CommandTable.h"
#include "shell/Form1.h"
#include "shell/HoverHighlight.h"
#include "shell/PictureButton.h"
#include "shell/PictureS.h"
#include "shell/PictureSBinder.h"
#include "shell/ScreenMm.h"

namespace quenby {

void Form1::buildSenderLibrary()
{
    const ScreenMm mm(*this);
    m_senderLibrary = std::make_unique<SenderLibrary>(*m_document, m_prompter, m_environment);
    const struct {
        PictureButton::Picture picture;
        QString toolTip;
        PictureS::Mode mode;
    } buttons[2] = {{PictureButton::Picture::SaveSender, QStringLiteral("差出人の保存"), PictureS::Mode::Save},
                    {PictureButton::Picture::RecallSender, QStringLiteral("差出人の呼び出し"), PictureS::Mode::Recall}};
    for (int i = 0; i < 2; ++i) {
        auto* button = new PictureButton(buttons[i].picture, buttons[i].toolTip, this);
        // On the row of the sender's postal code, at the right end of the block.
        button->setGeometry(mm.rect(196 + 7 * i, 77.5, 6, 6));
        // Each has a highlight of its own inside it, ShapeCMask(30) and ShapeCMask(31).
        m_highlight->watchInside(button, 30 + i);
        const PictureS::Mode mode = buttons[i].mode;
        connect(button, &PictureButton::command, this, [this, mode] { openSenderPanel(mode); });
        m_commandS[size_t(i)] = button;
    }

    // In front of the settings panel, behind the adjustment and message panels made after it.
    m_pictureS = new PictureS(this);
    m_pictureS->hide();
    addCommand(10, m_pictureS->CommandOption10());
    m_highlight->hideOver(m_pictureS->LabelVVer4());
    PictureSBinder::bind(*m_pictureS, *m_senderLibrary);
}

void Form1::openSenderPanel(PictureS::Mode mode)
{
    if (!m_senderLibrary->isInstalled()) {
        m_companions->offerHomePage(InstallPrompt::SenderLibrary);
        return;
    }
    // The folder and the title stay those of the direction chosen now until the panel opens
    // again.
    const QString name = mode == PictureS::Mode::Save ? m_senderLibrary->proposedName() : QString();
    m_pictureS->open(mode, SenderLibrary::title(CheckS(1)->text()), m_senderLibrary->currentFolder(), name);
    const QRect save = m_commandS[0]->geometry();
    const QRect lastLine = Text2(5)->geometry();
    m_pictureS->showAt(QPoint(save.x() + save.width(), lastLine.y() + lastLine.height()));
}

}  // namespace quenby
