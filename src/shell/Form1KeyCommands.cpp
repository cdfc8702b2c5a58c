// The main window's keyboard commands: the keys it sees before its inputs, and the key-command
// channel through which the companion programs press the same keys.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "companions/CompanionCommands.h"
#include "document/KeyboardHandler.h"
#include "shell/Form1.h"
#include "shell/BatchPanel.h"
#include "shell/KeyCommandLink.h"
#include "shell/PictureOption.h"
#include "shell/WindowKeyFilter.h"

namespace quenby {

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
    m_batchPanel->takeOverWhileRunning(*m_pictureOption);
}

}  // namespace quenby
