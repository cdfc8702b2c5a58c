#pragma once

#include <QString>
#include <functional>

#include "platform/core/KeyCommandChannel.h"

namespace quenby {

class KeyboardHandler;
class Prompter;

// Joins the main window's key-command channel to its keyboard handler: installed first at
// start-up, removed first at closing. Every key command received goes to the handler while the
// message is being handled, so its sender waits until the handler is done.
class KeyCommandLink {
public:
    static inline const QString kRemoveFailedTitle = QStringLiteral("Windows");
    static inline const QString kRemoveFailedMessage = QStringLiteral("エラー：サブクラス化を解除できませんでした");
    // %1: the folder of the channel.
    static inline const QString kUnusableFolderMessage =
        QStringLiteral("フォルダ「%1」を使用できないため、連携ソフトからこのウィンドウへ連絡できません。");

    // channel may be null: the window then has no channel.
    KeyCommandLink(KeyCommandChannel* channel, KeyboardHandler& keyboard, Prompter& prompter);
    // A window that goes without closing takes its channel down quietly.
    ~KeyCommandLink();
    KeyCommandLink(const KeyCommandLink&) = delete;
    KeyCommandLink& operator=(const KeyCommandLink&) = delete;

    // activate: brings the window to the front when a companion asks for it; handOver: takes
    // over what the address book handed over, when another start of the program asks for it. A
    // folder of the channel that cannot be used is reported in a message box titled caption.
    KeyCommandChannel::InstallResult install(const QString& caption, std::function<void()> activate,
                                             std::function<void()> handOver = nullptr);
    // A failure is reported in a message box; whoever closes goes on either way.
    void remove();

private:
    KeyCommandChannel* m_channel;
    KeyboardHandler& m_keyboard;
    Prompter& m_prompter;
    bool m_installed = false;
};

}  // namespace quenby
