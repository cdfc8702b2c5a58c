// The main window's keyboard commands: the keys it sees before its inputs, and the key-command
// channel through which the companion programs press the same keys.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "companions/CompanionCommands.h"
#include "document/KeyboardHandler.h"
#include "senders/GroupHandOff.h"
#include "shell/Form1.h"
#include "shell/FormatStrip.h"
#include "shell/KeyCommandLink.h"
#include "shell/PictureCom.h"
#include "shell/PictureOption.h"
#include "shell/WindowKeyFilter.h"

namespace quenby {

namespace {
constexpr int kHandOffRetryMs = 300;
}  // namespace

void Form1::installKeyCommands(KeyCommandChannel* channel, Prompter& prompter)
{
    m_keyboard = std::make_unique<KeyboardHandler>(*m_document, prompter);
    connect(m_keyboard.get(), &KeyboardHandler::stampImageRequested, this, &Form1::stampImageRequested);
    connect(m_keyboard.get(), &KeyboardHandler::text1FocusRequested, this, &Form1::focusText1AtEnd);
    new WindowKeyFilter(this, [this](int key, Qt::KeyboardModifiers modifiers) { m_keyboard->keyPressed(key, modifiers); });

    m_keyCommandLink = std::make_unique<KeyCommandLink>(channel, *m_keyboard, prompter);
    const auto installed = m_keyCommandLink->install(kCaption, [this] { activateByCommand(); }, [this] {
        // The other start is answered first and ends; what the take-over may ask comes after.
        activateByCommand();
        QMetaObject::invokeMethod(this, [this] { takeOverHandOffWhileRunning(); }, Qt::QueuedConnection);
    });
    m_anotherWindowListens = installed.installed == KeyCommandChannel::Installed::AnotherWindowListens;
}

void Form1::removeKeyCommands()
{
    m_keyCommandLink->remove();
}

void Form1::focusText1AtEnd(int i)
{
    QLineEdit* input = Text1(i);
    input->setFocus(Qt::OtherFocusReason);
    // The input selects its whole text when it gains the focus; here the caret goes to the end.
    input->end(false);
}

void Form1::activateByCommand()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void Form1::takeOverHandOffWhileRunning()
{
    // A dialog open on the window may be using the group shown (a group print holds it from its
    // print dialog to its last page): the take-over waits until that dialog has closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kHandOffRetryMs, this, [this] { takeOverHandOffWhileRunning(); });
        return;
    }
    // Read afresh, as a start would: the group, its order list and the entry shown all come
    // from the files the address book has just written.
    auto fresh = std::make_unique<GroupHandOff>(*m_document, m_prompter);
    GroupHandOff* handOff = fresh.get();
    handOff->onSelectionChanged([this, handOff] { m_pictureCom->LabelF15()->setText(handOff->counter()); });
    bool openHomePage = false;
    switch (handOff->takeOver(m_document->DataFolder(), m_document->SuiteRoot(), &openHomePage)) {
    case GroupHandOff::TakeOver::EndProgram:
        // The address book is of another version: the prompt said so, and this window, which
        // holds the user's work, goes on as it was.
        if (openHomePage)
            m_companions->openHomePage();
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
        m_pictureCom->show();
        PictureCom::takeColour(CheckS(1));
        PictureCom::takeColour(m_picture1);
        m_pictureCom->holdSettingsPanel(*m_pictureOption);
        return;
    }
}

}  // namespace quenby
