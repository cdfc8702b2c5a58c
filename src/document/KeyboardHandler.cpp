/*
 * Turns key presses in the window and key-command texts from the channel into one Windows-style
 * key code and shift state, which handle() acts on. While dispatch() runs, m_fromChannel is set,
 * so showBox() queues boxes on the event loop instead of showing them at once. Shift+F12 asks the
 * document to place the stamp; Shift+F9 copies the postal search's answer into Text1(0) and
 * Text1(1).
 */
#include "document/KeyboardHandler.h"

#include <QStringList>
#include <utility>

#include "document/AddressDocument.h"
#include "document/KeyCommandText.h"
#include "suite/TlrcFile.h"
#include "document/VirtualKey.h"
#include "platform/core/Prompter.h"

namespace quenby {

KeyboardHandler::KeyboardHandler(AddressDocument& document, Prompter& prompter, QObject* parent)
    : QObject(parent), m_document(document), m_prompter(prompter)
{
}

void KeyboardHandler::keyPressed(int qtKey, Qt::KeyboardModifiers modifiers)
{
    handle(VirtualKey::code(qtKey), VirtualKey::shiftState(modifiers));
}

void KeyboardHandler::dispatch(const QString& text)
{
    const auto command = KeyCommandText::parse(text);
    if (!command)
        return;
    // Restoring the saved value rather than false keeps a nested dispatch marked as from the
    // channel.
    const bool outer = std::exchange(m_fromChannel, true);
    handle(command->keyCode, command->shiftState);
    m_fromChannel = outer;
}

void KeyboardHandler::showBox(std::function<void()> box)
{
    // Queued, the box runs after dispatch() returns, so the texts it shows are captured by value.
    if (m_fromChannel)
        QMetaObject::invokeMethod(this, std::move(box), Qt::QueuedConnection);
    else
        box();
}

void KeyboardHandler::handle(long long keyCode, long long shiftState)
{
    // Only Shift alone acts; Ctrl+Shift (3) or no modifier (0) is ignored.
    if (shiftState != KeyCommandText::kShift)
        return;
    if (keyCode == KeyCommandText::kF12) {
        QString refusal;
        // The refusal box appears only when placing failed and left a message; the signal follows
        // either way.
        if (!m_document.placeStamp(&refusal) && !refusal.isEmpty()) {
            showBox([this, refusal] {
                m_prompter.ask(AddressDocument::kCaption, refusal, Prompter::Icon::Critical, Prompter::Buttons::Ok);
            });
        }
        emit stampImageRequested();
    }
    else if (keyCode == KeyCommandText::kF9)
        takeOverPostalSearch();
}

void KeyboardHandler::takeOverPostalSearch()
{
    // Without an answer nothing changes and no focus is asked for.
    const auto answer = TlrcFile::answerIn(m_document.DataFolder());
    if (!answer)
        return;
    m_document.setText1(0, answer->postalCode);

    const QString& address = answer->address;
    // A longer address that holds the new one most likely goes on with a house number the
    // search does not know: it is replaced only when the user says so.
    const QString current = m_document.Text1(1);
    // E.g. current "東京都港区芝1-2-3" holds answer "東京都港区芝": the user is asked.
    if (!address.isEmpty() && !current.isEmpty() && current.contains(address) && current != address) {
        showBox([this, current, address] {
            const QString question = QStringList{QStringLiteral("すでに住所が入力されています"), QString(), current,
                                                 QStringLiteral(" を"), address, QStringLiteral(" に置き換えますか？")}
                                         .join(QStringLiteral("\r\n"));
            // No is the default; only Yes replaces the line, and focus follows either answer.
            if (m_prompter.askWithDefault(kTalrikTitle, question, Prompter::Icon::None, Prompter::Buttons::YesNo,
                                          Prompter::DefaultButton::Second)
                == Prompter::Answer::Yes)
                m_document.setText1(1, address);
            emit text1FocusRequested(1);
        });
        return;
    }
    // An empty answer address leaves the first line unchanged.
    if (!address.isEmpty())
        m_document.setText1(1, address);
    emit text1FocusRequested(1);
}

}  // namespace quenby
