// The commands of the window's picture buttons, the toolbar's and its panels' alike (the command
// table says which is which), run on the window.

#include <QComboBox>
#include <QLineEdit>

#include "base/PaperCatalogue.h"
#include "companions/CompanionCommands.h"
#include "platform/core/Prompter.h"
#include "print/FormPrt.h"
#include "postal/PostalIndex.h"
#include "print/PrintCommand.h"
#include "print/PrintCopies.h"
#include "platform/printing/PrinterService.h"
#include "shell/CommandTable.h"
#include "shell/Form1.h"
#include "shell/BatchPanel.h"
#include "shell/PictureCom.h"
#include "shell/PictureButton.h"
#include "shell/PictureMSG.h"
#include "shell/PictureOption.h"
#include "shell/PrintNotice.h"
#include "shell/PrintProblemsDialog.h"
#include "shell/ScreenMm.h"

namespace quenby {

void Form1::runCommand(int index, Qt::MouseButton mouse, Qt::KeyboardModifiers modifiers)
{
    switch (CommandTable::row(index).action) {
    case CommandAction::ToggleSettingsPanel: toggleSettingsPanel(); break;
    case CommandAction::OpenHelpPage: m_companions->openHelpPage(); break;
    case CommandAction::OpenHomePage: m_companions->openHomePage(); break;
    case CommandAction::AddressBook: reportError(m_companions->addressBook()); break;
    case CommandAction::Print: printCommand(); break;
    case CommandAction::PostalCodeSearch: postalCodeCommand(mouse, modifiers); break;
    case CommandAction::StampImage: stampCommand(); break;
    // A close button lies on the strip of its panel.
    case CommandAction::ClosePanel: CommandOption(index)->parentWidget()->hide(); break;
    case CommandAction::PrintGroup: pictureCom()->requestBatchPrint(); break;
    case CommandAction::PreviousEntry: m_batchPanel->step(false); break;
    case CommandAction::NextEntry: m_batchPanel->step(true); break;
    }
}

void Form1::toggleSettingsPanel()
{
    // The settings panel opens where it is hidden and closes where it is shown.
    if (m_pictureOption->isVisible()) {
        m_pictureOption->hide();
    } else {
        m_pictureOption->show();
        m_pictureOption->raise();
    }
}

void Form1::stampCommand()
{
    // A stamp on the preview is taken away; otherwise the tool makes a new one.
    if (m_document->stamp().shown)
        m_document->hideStamp();
    else
        reportError(m_companions->stampTool());
}

void Form1::postalCodeCommand(Qt::MouseButton mouse, Qt::KeyboardModifiers modifiers)
{
    // With a shift key the search's last answer is taken again; nothing is started.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        if (m_companions->takePostalAnswer())
            focusText1AtEnd(1);
        return;
    }
    Text1(0)->setFocus(Qt::OtherFocusReason);
    m_companions->postalSearch(mouse);
}

void Form1::reportError(const std::optional<Error>& error)
{
    if (error)
        m_prompter.ask(kCaption, error->message(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
}

FormPrt& Form1::printDialog()
{
    if (!m_formPrt) {
        m_formPrt = std::make_unique<FormPrt>(m_printer, m_prompter, m_launcher, m_document->DataFolder(),
                                              m_environment.programName, this);
    }
    return *m_formPrt;
}

void Form1::printCommand()
{
    if (m_document->paperIndex() == PaperCatalogue::kSquareEnvelope2) {
        m_pictureMsg->show();
        m_pictureMsg->raise();
    }
    FormPrt& dialog = printDialog();
    dialog.prepareSinglePrint();
    if (!dialog.run())
        return;
    // The postal index is opened for the print only: it is mapped, so opening reads its header.
    const auto postalIndex = PrintCheck::openPostalIndex();
    bool held = false;
    const PageCheck check{postalIndex.get(), [this, &held](const QList<PrintProblem>& problems) {
                              held = !PrintProblemsDialog::ask(this, problems);
                              return !held;
                          }};
    if (const auto error = PrintCommand::run(*m_document, m_printer, m_engine, dialog.choice(), m_environment.driveRoot,
                                             QString(), check))
        m_prompter.ask(FormPrt::kCaption, error->message(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
    else if (held)
        return;
    else if (const QString notice = PrintCommand::waitingNotice(m_printer); !notice.isEmpty())
        m_prompter.ask(FormPrt::kCaption, notice, Prompter::Icon::Information, Prompter::Buttons::Ok);
    else
        m_printNotice->showStarted(m_printer.page().printer,
                                   CopiesOfText(dialog.choice().copiesText)
                                       + (PrintCommand::startsWithEmptyPage(m_environment.driveRoot) ? 1 : 0));
}

}  // namespace quenby
