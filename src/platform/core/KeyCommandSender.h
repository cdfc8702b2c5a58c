#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <chrono>

#include "platform/core/KeyCommandMessage.h"

namespace quenby {

// Sends a message to the window with a given caption over its key-command channel and waits for
// the answer, which comes only once the window has handled the message (a question it asks
// included), as a window message sent with SendMessageA would. Blocks the calling thread.
class KeyCommandSender {
public:
    enum class Outcome {
        Handled,
        NoWindow,  // nothing listens for that caption: nothing was sent
        Refused,   // the window refused the message, or closed without answering (a connection
                   // closed before the window read the message is tried again a few times)
        Failed,    // the message could not be sent or the answer not read (see detail)
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString detail;
    };

    // Waits for the answer as long as it takes; a timeout gives Failed.
    static constexpr std::chrono::milliseconds kWaitForever{-1};

    // The key command as this program sends it: the text in CP932 with its terminating zero byte,
    // which the byte count includes ("123_1" is 6 bytes).
    static QByteArray keyCommandBytes(const QString& command);

    static Result sendKeyCommand(const QString& caption, const QString& command, quint32 identifier = 0,
                                 std::chrono::milliseconds timeout = kWaitForever);
    static Result activate(const QString& caption, std::chrono::milliseconds timeout = kWaitForever);
    // Asks the window to take the address book's hand-over over, as a start with "zapp5" would.
    static Result handOver(const QString& caption, std::chrono::milliseconds timeout = kWaitForever);
    static Result send(const QString& caption, KeyCommandMessage::Kind kind, quint32 identifier, const QByteArray& data,
                       std::chrono::milliseconds timeout = kWaitForever);
    // The same to a socket path, for tests that speak to a channel directly.
    static Result sendTo(const QString& socketPath, const QByteArray& message, std::chrono::milliseconds timeout);
};

}  // namespace quenby
