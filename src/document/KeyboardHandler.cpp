#include "document/KeyboardHandler.h"

#include <QStringList>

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
    if (const auto command = KeyCommandText::parse(text))
        handle(command->keyCode, command->shiftState);
}

void KeyboardHandler::handle(long long keyCode, long long shiftState)
{
    if (shiftState != KeyCommandText::kShift)
        return;
    if (keyCode == KeyCommandText::kF12) {
        m_document.placeStamp();
        emit stampImageRequested();
    }
    else if (keyCode == KeyCommandText::kF9)
        takeOverPostalSearch();
}

void KeyboardHandler::takeOverPostalSearch()
{
    const auto answer = TlrcFile::answerIn(m_document.DataFolder());
    if (!answer)
        return;
    m_document.setText1(0, answer->postalCode);

    const QString& address = answer->address;
    if (!address.isEmpty()) {
        // A longer address that holds the new one most likely goes on with a house number the
        // search does not know: it is replaced only when the user says so.
        const QString current = m_document.Text1(1);
        bool replace = true;
        if (!current.isEmpty() && current.contains(address) && current != address) {
            const QString question = QStringList{QStringLiteral("すでに住所が入力されています"), QString(), current,
                                                 QStringLiteral(" を"), address, QStringLiteral(" に置き換えますか？")}
                                         .join(QStringLiteral("\r\n"));
            replace = m_prompter.askWithDefault(kTalrikTitle, question, Prompter::Icon::None, Prompter::Buttons::YesNo,
                                                Prompter::DefaultButton::Second)
                      == Prompter::Answer::Yes;
        }
        if (replace)
            m_document.setText1(1, address);
    }
    emit text1FocusRequested(1);
}

}  // namespace quenby
