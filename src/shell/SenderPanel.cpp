#include "shell/SenderPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "companions/CompanionCommands.h"
#include "senders/SenderLibrary.h"
#include "shell/HoverHighlight.h"
#include "shell/PictureButton.h"
#include "shell/PictureSBinder.h"
#include "shell/ScreenMm.h"
#include "shell/Toolbar.h"

namespace quenby {

SenderPanel::SenderPanel(QWidget& window, AddressDocument& document, Prompter& prompter, const Environment& environment,
                         CompanionCommands& companions, Toolbar& toolbar, SenderBlock block)
    : m_companions(companions),
      m_block(block),
      m_senderLibrary(std::make_unique<SenderLibrary>(document, prompter, environment))
{
    const ScreenMm mm(window);
    const struct {
        PictureButton::Picture picture;
        QString toolTip;
        PictureS::Mode mode;
    } buttons[2] = {{PictureButton::Picture::SaveSender, QStringLiteral("差出人の保存"), PictureS::Mode::Save},
                    {PictureButton::Picture::RecallSender, QStringLiteral("差出人の呼び出し"), PictureS::Mode::Recall}};
    for (int i = 0; i < 2; ++i) {
        auto* button = new PictureButton(buttons[i].picture, buttons[i].toolTip, &window);
        // On the row of the sender's postal code, at the right end of the block.
        button->setGeometry(mm.rect(196 + 7 * i, 77.5, 6, 6));
        // Each has a highlight of its own inside it, ShapeCMask(30) and ShapeCMask(31).
        toolbar.highlight().watchInside(button, 30 + i);
        const PictureS::Mode mode = buttons[i].mode;
        connect(button, &PictureButton::command, this, [this, mode] { open(mode); });
        m_commandS[size_t(i)] = button;
    }

    // In front of the settings panel, behind the adjustment and message panels made after it.
    m_pictureS = new PictureS(&window);
    m_pictureS->hide();
    toolbar.addCommand(10, m_pictureS->CommandOption10());
    toolbar.highlight().hideOver(m_pictureS->LabelVVer4());
    PictureSBinder::bind(*m_pictureS, *m_senderLibrary);
}

SenderPanel::~SenderPanel() = default;

void SenderPanel::open(PictureS::Mode mode)
{
    if (!m_senderLibrary->isInstalled()) {
        m_companions.offerHomePage(InstallPrompt::SenderLibrary);
        return;
    }
    // The folder and the title stay those of the direction chosen now until the panel opens
    // again.
    const QString name = mode == PictureS::Mode::Save ? m_senderLibrary->proposedName() : QString();
    m_pictureS->open(mode, SenderLibrary::title(m_block.CheckS1->text()), m_senderLibrary->currentFolder(), name);
    const QRect save = m_commandS[0]->geometry();
    const QRect lastLine = m_block.Text2_5->geometry();
    m_pictureS->showAt(QPoint(save.x() + save.width(), lastLine.y() + lastLine.height()));
}

}  // namespace quenby
