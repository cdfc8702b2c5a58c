#include "shell/BatchPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "companions/CompanionCommands.h"
#include "document/AddressDocument.h"
#include "platform/core/Prompter.h"
#include "print/FormPrt.h"
#include "senders/GroupHandOff.h"
#include "shell/BatchPrintCommand.h"
#include "shell/FormatStrip.h"
#include "shell/HoverHighlight.h"
#include "shell/PictureCom.h"
#include "shell/PictureOption.h"
#include "shell/Toolbar.h"

namespace quenby {

namespace {
constexpr int kHandOffRetryMs = 300;
}  // namespace

BatchPanel::BatchPanel(Window window, AddressDocument& document, Prompter& prompter, PrinterService& printer,
                       const TextEngine& engine, const Environment& environment, CompanionCommands& companions,
                       Toolbar& toolbar)
    : m_window(std::move(window)),
      m_document(document),
      m_prompter(prompter),
      m_printer(printer),
      m_engine(engine),
      m_environment(environment),
      m_companions(companions),
      m_groupHandOff(std::make_unique<GroupHandOff>(document, prompter))
{
    // Made after the toolbar and the addressee block, so it lies in front of them, and before
    // the panels, which lie in front of it.
    m_pictureCom = new PictureCom(&m_window.window);
    m_pictureCom->hide();
    for (const int index : PictureCom::kCommands)
        toolbar.addCommand(index, m_pictureCom->CommandOption(index));
    // The counter follows every selection, the steps' and the batch print's alike.
    m_groupHandOff->onSelectionChanged([this] { m_pictureCom->LabelF15()->setText(m_groupHandOff->counter()); });
    connect(m_pictureCom, &PictureCom::batchPrintRequested, this, &BatchPanel::printGroup);
    toolbar.highlight().hideOver(m_pictureCom);
    toolbar.highlight().hideOver(m_pictureCom->LabelVVer2());

    // The sender block, the format strip and the preview stay usable in front of the panel, in
    // this order from back to front.
    QList<QWidget*> inFront{m_window.CheckS1};
    for (int i = 5; i >= 0; --i)
        inFront << m_window.Text2[size_t(i)];
    inFront << m_window.picture1 << m_window.picture2;
    for (QWidget* element : inFront)
        element->raise();
}

BatchPanel::~BatchPanel() = default;

bool BatchPanel::takeOverAtStartUp(PictureOption& settingsPanel)
{
    bool openHomePage = false;
    switch (m_groupHandOff->takeOver(m_document.DataFolder(), m_document.SuiteRoot(), &openHomePage)) {
    case GroupHandOff::TakeOver::EndProgram:
        if (openHomePage)
            m_companions.openHomePage();
        return false;
    case GroupHandOff::TakeOver::Group:
        showGroup(settingsPanel);
        return true;
    case GroupHandOff::TakeOver::OneAddress:
    case GroupHandOff::TakeOver::NoHandOverFile:
        return true;
    }
    return true;
}

void BatchPanel::showGroup(PictureOption& settingsPanel)
{
    m_pictureCom->show();
    PictureCom::takeColour(m_window.CheckS1);
    // The strip runs behind the format strip, whose own texts are dark.
    PictureCom::takeColour(m_window.picture1);
    m_pictureCom->holdSettingsPanel(settingsPanel);
}

void BatchPanel::takeOverWhileRunning(PictureOption& settingsPanel)
{
    // A dialog open on the window may be using the group shown (a group print holds it from its
    // print dialog to its last page): the take-over waits until that dialog has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kHandOffRetryMs, this, [this, &settingsPanel] { takeOverWhileRunning(settingsPanel); });
        return;
    }
    // Read afresh, as a start would: the group, its order list and the entry shown all come
    // from the files the address book has just written.
    auto fresh = std::make_unique<GroupHandOff>(m_document, m_prompter);
    GroupHandOff* handOff = fresh.get();
    handOff->onSelectionChanged([this, handOff] { m_pictureCom->LabelF15()->setText(handOff->counter()); });
    bool openHomePage = false;
    switch (handOff->takeOver(m_document.DataFolder(), m_document.SuiteRoot(), &openHomePage)) {
    case GroupHandOff::TakeOver::EndProgram:
        // The address book is of another version: the prompt said so, and this window, which
        // holds the user's work, goes on as it was.
        if (openHomePage)
            m_companions.openHomePage();
        return;
    case GroupHandOff::TakeOver::NoHandOverFile:
        return;
    case GroupHandOff::TakeOver::OneAddress:
        // The address is in the inputs; a group shown before stays in its panel.
        if (!m_groupHandOff->isGroup())
            m_groupHandOff = std::move(fresh);
        return;
    case GroupHandOff::TakeOver::Group:
        m_groupHandOff = std::move(fresh);
        m_pictureCom->LabelF15()->setText(m_groupHandOff->counter());
        showGroup(settingsPanel);
        return;
    }
}

void BatchPanel::printGroup()
{
    BatchPrintCommand command(&m_window.window, m_document, *m_groupHandOff, m_printer, m_engine, m_environment, m_prompter);
    command.setPreviewHold(m_window.holdPreview);
    command.onStarted(m_window.printStarted);
    command.run(m_window.printDialog());
}

void BatchPanel::step(bool forward)
{
    const auto error = forward ? m_groupHandOff->next() : m_groupHandOff->previous();
    if (error)
        m_prompter.ask(AddressDocument::kCaption, error->message(), Prompter::Icon::Warning, Prompter::Buttons::Ok);
}

}  // namespace quenby
