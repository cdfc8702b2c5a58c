#pragma once

#include <QObject>
#include <QString>
#include <Qt>
#include <functional>

namespace quenby {

class AddressDocument;
class Prompter;

// The keyboard handler of the main window: it sees every key pressed in the window before the
// input does, and every key command a companion program sends, and acts on two of them. Shift+F9
// takes over the postal-code search's answer ("tlrC.sys") into the addressee's postal code and
// first address line; Shift+F12 places the stamp-text image ("mquen.sys") on the preview. It
// consumes no key and knows no widget: the focus the window must move it asks for by a signal.
class KeyboardHandler : public QObject {
    Q_OBJECT
public:
    static inline const QString kTalrikTitle = QStringLiteral("Talrik-住所自動入力機能");

    KeyboardHandler(AddressDocument& document, Prompter& prompter, QObject* parent = nullptr);

    // A key pressed in the window or any of its inputs, as Qt names it.
    void keyPressed(int qtKey, Qt::KeyboardModifiers modifiers);
    // A key command received over the channel: "key code_shift state". A text without "_" is
    // ignored. Whatever can be done at once is done before it returns; a message box or a
    // question the command brings is only queued on the event loop, so the sender, answered
    // when this returns, never waits on the user.
    void dispatch(const QString& text);
    // Key code and shift state as Windows names them; only Shift alone (1) with F9 or F12 acts.
    void handle(long long keyCode, long long shiftState);

signals:
    // Shift+F12 was handled (the stamp placed, when there was a picture to place).
    void stampImageRequested();
    // The focus goes to Text1(i), with the caret after its last character.
    void text1FocusRequested(int i);

private:
    void takeOverPostalSearch();
    // Runs a step that shows a box: now for a key pressed in the window, after the sender has
    // been answered for a key command.
    void showBox(std::function<void()> box);

    AddressDocument& m_document;
    Prompter& m_prompter;
    bool m_fromChannel = false;  // the key being handled came as a key command
};

}  // namespace quenby
