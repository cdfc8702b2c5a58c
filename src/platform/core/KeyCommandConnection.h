#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>

#include "platform/core/KeyCommandMessage.h"

class QSocketNotifier;
class QTimer;

namespace quenby {

// One accepted connection of the key-command channel: reads one message without blocking the
// window, within a deadline, and answers it once the channel has handled it. A connection that
// sends a malformed message, hangs up early or sends nothing in time is closed; its buffer never
// grows past the largest message allowed. The object deletes itself when it is done.
class KeyCommandConnection : public QObject {
    Q_OBJECT
public:
    // Takes the socket (non-blocking), which it closes.
    KeyCommandConnection(int socket, std::chrono::milliseconds readTimeout, QObject* parent);
    ~KeyCommandConnection() override;

    // Reads what has arrived so far, without waiting. The channel calls it once it has
    // connected to received(), and before it pushes the connection out; received() then
    // comes from the event loop.
    void readArrived();

    // Still waiting for its message or for the answer.
    bool isOpen() const { return m_socket >= 0; }
    // Still waiting for its message: nothing of it is being handled.
    bool isIdle() const { return m_socket >= 0 && !m_handling; }
    // Sends the answer and closes.
    void answer(KeyCommandMessage::Kind kind, KeyCommandMessage::Status status);
    // Closes without an answer; one being handled is still answered (to no one) by the channel.
    void abandon();

signals:
    // Once, from the event loop, when a well-formed message has arrived. The connection does
    // nothing after emitting it, so a handler may run a nested event loop.
    void received(const KeyCommandMessage& message);

private:
    void readAvailable();
    void deliver();
    void refuse(QByteArrayView header);
    void closeSocket();

    int m_socket;
    QSocketNotifier* m_notifier;
    QTimer* m_deadline;
    QByteArray m_buffer;
    qsizetype m_needed = KeyCommandMessage::kHeaderSize;
    KeyCommandMessage m_message;
    bool m_handling = false;  // a whole message arrived: it waits for its handler or is handled
};

}  // namespace quenby
