// The main window's picture buttons: the toolbar under the title strip (4, 3, 7, 2, 1, 0 from
// left to right), the postal-code search left of the postal-code box, and their commands.

#include <QComboBox>
#include <QLineEdit>

#include "base/PaperCatalogue.h"
#include "companions/CompanionCommands.h"
#include "platform/core/Prompter.h"
#include "print/FormPrt.h"
#include "print/PrintCommand.h"
#include "shell/Form1.h"
#include "shell/HoverHighlight.h"
#include "shell/PictureButton.h"
#include "shell/PictureMSG.h"
#include "shell/PictureOption.h"
#include "shell/ScreenMm.h"

namespace quenby {

// Builds the six toolbar buttons in a row and gives each its command index.
void Form1::buildToolbar()
{
    // Made before any button, because commands 1, 2, 3, 7 and 8 act through it.
    m_companions = std::make_unique<CompanionCommands>(m_environment, *m_document, m_launcher, m_prompter);
    // Must exist before the first addCommand, which registers every button with it; the window is
    // its parent and deletes it.
    m_highlight = new HoverHighlight(this);
    const ScreenMm mm(*this);
    struct Button {
        int index;
        PictureButton::Picture picture;
        QString toolTip;
    };
    const Button toolbar[] = {
        {4, PictureButton::Picture::Print, QStringLiteral("印刷")},
        {3, PictureButton::Picture::AddressBook, QStringLiteral("あて先の保存、呼び出し")},
        {7, PictureButton::Picture::Stamp, QStringLiteral("スタンプ文字画像の作成・配置")},
        {2, PictureButton::Picture::HomePage, QStringLiteral("Vorliskホームページへアクセスします")},
        {1, PictureButton::Picture::Help, QStringLiteral("説明書")},
        {0, PictureButton::Picture::Settings, QStringLiteral("設定")},
    };
    int place = 0;
    for (const Button& b : toolbar) {
        auto* button = new PictureButton(b.picture, b.toolTip, this);
        // Buttons are 15 mm wide and stand 16.5 mm apart, 8 mm from the top. The third entry
        // (index 7) has place 2, so its left edge is 3 + 33 = 36 mm; the sixth entry sits at 85.5
        // mm.
        button->setGeometry(mm.rect(3 + 16.5 * place++, 8, 15, 15));
        // The button's command index, not its place in the row, decides what runCommand does.
        addCommand(b.index, button);
    }
}

void Form1::addCommand(int index, PictureButton* button, CommandRuns runs)
{
    // A second button under the same index replaces the first in the table.
    m_commandOption[index] = button;
    // The highlight goes before the command runs.
    m_highlight->watch(button, index);
    // A panel's close button closes its panel itself.
    if (runs == CommandRuns::InPanel)
        return;
    // The lambda passes the pressed mouse button and modifiers on, together with the index
    // captured at registration.
    connect(button, &PictureButton::command, this,
            [this, index](Qt::MouseButton mouse, Qt::KeyboardModifiers modifiers) {
                runCommand(index, mouse, modifiers);
            });
}

PictureButton* Form1::CommandOption(int index) const
{
    return m_commandOption.value(index);
}

int Form1::HighlightIndex() const
{
    return m_highlight->HighlightIndex();
}

QWidget* Form1::ShapeCMask(int k) const
{
    return m_highlight->ShapeCMask(k);
}

// Dispatches a command index to its action. Indexes 7 and 8 share the stamp toggle, and an index
// with no case trips the assertion in debug builds only.
void Form1::runCommand(int index, Qt::MouseButton mouse, Qt::KeyboardModifiers modifiers)
{
    switch (index) {
    case 0:
        // The settings panel opens where it is hidden and closes where it is shown.
        if (m_pictureOption->isVisible()) {
            m_pictureOption->hide();
        } else {
            m_pictureOption->show();
            m_pictureOption->raise();
        }
        break;
    case 1: m_companions->openHelpPage(); break;
    case 2: m_companions->openHomePage(); break;
    // The address book and the stamp tool return an optional error, which reportError shows only
    // when it is present.
    case 3: reportError(m_companions->addressBook()); break;
    case 4: printCommand(); break;
    case 5: postalCodeCommand(mouse, modifiers); break;
    case 7:
    case 8:
        // A stamp on the preview is taken away; otherwise the tool makes a new one.
        if (m_document->stamp().shown)
            m_document->hideStamp();
        else
            reportError(m_companions->stampTool());
        break;
    default: Q_ASSERT_X(false, "Form1::runCommand", "a command without an action"); break;
    }
}

// Any of Shift, Ctrl or Alt takes the last answer. A plain press starts a new search with the
// pressed mouse button.
void Form1::postalCodeCommand(Qt::MouseButton mouse, Qt::KeyboardModifiers modifiers)
{
    // With a shift key the search's last answer is taken again; nothing is started.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        // Focus moves to the end of Text1(1) only when an answer was actually taken.
        if (m_companions->takePostalAnswer())
            focusText1AtEnd(1);
        return;
    }
    // Focus is put on Text1(0) before the search starts.
    Text1(0)->setFocus(Qt::OtherFocusReason);
    m_companions->postalSearch(mouse);
}

void Form1::reportError(const std::optional<Error>& error)
{
    // With no error there is no box; the box always carries the window's kCaption.
    if (error)
        m_prompter.ask(kCaption, error->message(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
}

void Form1::printCommand()
{
    // For this paper the PictureMSG panel is brought to the front first; printing continues either
    // way.
    if (m_document->paperIndex() == PaperCatalogue::kSquareEnvelope2) {
        m_pictureMsg->show();
        m_pictureMsg->raise();
    }
    // The print dialog is made once and kept, so its choices carry over to the next print.
    if (!m_formPrt) {
        m_formPrt = std::make_unique<FormPrt>(m_printer, m_prompter, m_launcher, m_document->DataFolder(),
                                              m_environment.programName, this);
    }
    m_formPrt->prepareSinglePrint();
    // A false result ends the command with no printing and no message.
    if (!m_formPrt->run())
        return;
    // The choice is read from the dialog's widgets after run returns: paper setting row and text,
    // postcard paper number, and the copies text as typed.
    PrintChoice choice;
    choice.paperSettingIndex = m_formPrt->ComboPSL()->currentIndex();
    choice.paperSettingText = m_formPrt->ComboPSL()->currentText();
    choice.postcardPaperNumber = m_formPrt->PostcardPaperNumber();
    choice.copiesText = m_formPrt->TextPrt()->text();
    // Only one box appears: the error from PrintCommand::run, or else the waiting notice when it
    // is not empty.
    if (const auto error = PrintCommand::run(*m_document, m_printer, m_engine, choice, m_environment.driveRoot))
        m_prompter.ask(FormPrt::kCaption, error->message(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
    else if (const QString notice = PrintCommand::waitingNotice(m_printer); !notice.isEmpty())
        m_prompter.ask(FormPrt::kCaption, notice, Prompter::Icon::Information, Prompter::Buttons::Ok);
}

}  // namespace quenby
