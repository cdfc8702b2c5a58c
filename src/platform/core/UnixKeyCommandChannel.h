#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <sys/types.h>

#include "platform/core/KeyCommandChannel.h"
#include "platform/core/KeyCommandMessage.h"

class QSocketNotifier;

namespace quenby {

class KeyCommandConnection;

// The key-command channel over a Unix socket at KeyCommandAddress::socketPath. Only processes
// of the same user are heard. Messages are read without blocking the window; each one is handled
// on the user-interface thread and answered after its handler has returned.
//
// A socket file left by a run that was killed is replaced; a socket that answers belongs to a
// running window, which keeps it, and this window then goes without a channel.
class UnixKeyCommandChannel : public QObject, public KeyCommandChannel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultReadTimeout{5000};
    // Connections open at once, so a flood of connections costs a bounded amount of memory.
    // When they are all taken, a new connection pushes out the oldest one whose message has not
    // arrived yet: idle connections cannot shut a companion out.
    static constexpr int kMaxOpenConnections = 32;

    explicit UnixKeyCommandChannel(QObject* parent = nullptr);
    ~UnixKeyCommandChannel() override;

    InstallResult install(const QString& caption, Handlers handlers) override;
    bool remove() override;

    bool isListening() const { return m_listener >= 0; }
    // Connections accepted whose message has not been answered yet.
    int openConnections() const;
    const QString& socketPath() const { return m_path; }
    void setReadTimeout(std::chrono::milliseconds timeout) { m_readTimeout = timeout; }

private:
    InstallResult listen(const QString& path);
    void acceptConnections();
    // Closes the oldest connection still waiting for its message; false when there is none.
    bool dropOldestIdleConnection();
    void handle(KeyCommandConnection* connection, const KeyCommandMessage& message);

    int m_listener = -1;
    QString m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier* m_acceptNotifier = nullptr;
    Handlers m_handlers;
    std::chrono::milliseconds m_readTimeout = kDefaultReadTimeout;
};

}  // namespace quenby
