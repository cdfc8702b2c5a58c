// The address book's hand-over on the main window: the take-over at start-up and the batch
// panel that shows a group entry by entry.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "companions/CompanionCommands.h"
#include "platform/core/Prompter.h"
#include "print/FormPrt.h"
#include "senders/GroupHandOff.h"
#include "shell/BatchPrintCommand.h"
#include "shell/Form1.h"
#include "shell/FormatStrip.h"
#include "shell/HoverHighlight.h"
#include "shell/PictureCom.h"
#include "shell/PictureOption.h"
#include "shell/PrintNotice.h"

namespace quenby {

void Form1::buildBatchPanel()
{
    m_groupHandOff = std::make_unique<GroupHandOff>(*m_document, m_prompter);
    // Made after the toolbar and the addressee block, so it lies in front of them, and before
    // the panels, which lie in front of it.
    m_pictureCom = new PictureCom(this);
    m_pictureCom->hide();
    for (const int index : PictureCom::kCommands)
        addCommand(index, m_pictureCom->CommandOption(index));
    // The counter follows every selection, the steps' and the batch print's alike.
    m_groupHandOff->onSelectionChanged([this] { m_pictureCom->LabelF15()->setText(m_groupHandOff->counter()); });
    connect(m_pictureCom, &PictureCom::batchPrintRequested, this, &Form1::printGroup);
    m_highlight->hideOver(m_pictureCom);
    m_highlight->hideOver(m_pictureCom->LabelVVer2());

    // The sender block, the format strip and the preview stay usable in front of the panel, in
    // this order from back to front.
    QList<QWidget*> inFront{CheckS(1)};
    for (int i = 5; i >= 0; --i)
        inFront << Text2(i);
    inFront << m_picture1 << m_picture2;
    for (QWidget* element : inFront)
        element->raise();
}

void Form1::takeOverHandOff()
{
    bool openHomePage = false;
    switch (m_groupHandOff->takeOver(m_document->DataFolder(), m_document->SuiteRoot(), &openHomePage)) {
    case GroupHandOff::TakeOver::EndProgram:
        if (openHomePage)
            m_companions->openHomePage();
        m_endsAtStartUp = true;
        return;
    case GroupHandOff::TakeOver::Group:
        m_pictureCom->show();
        PictureCom::takeColour(CheckS(1));
        // The strip runs behind the format strip, whose own texts are dark.
        PictureCom::takeColour(m_picture1);
        m_pictureCom->holdSettingsPanel(*m_pictureOption);
        return;
    case GroupHandOff::TakeOver::OneAddress:
    case GroupHandOff::TakeOver::NoHandOverFile:
        return;
    }
}

void Form1::printGroup()
{
    BatchPrintCommand command(this, *m_document, *m_groupHandOff, m_printer, m_engine, m_environment, m_prompter);
    command.setPreviewHold([this](bool held) { holdPreview(held); });
    command.onStarted([this](const QString& printer, int sheets) { m_printNotice->showStarted(printer, sheets); });
    command.run(printDialog());
}

void Form1::stepGroup(bool forward)
{
    const auto error = forward ? m_groupHandOff->next() : m_groupHandOff->previous();
    if (error)
        m_prompter.ask(kCaption, error->message(), Prompter::Icon::Warning, Prompter::Buttons::Ok);
}

}  // namespace quenby
