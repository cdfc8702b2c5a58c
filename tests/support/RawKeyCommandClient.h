#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/UnixSocket.h"

namespace quenby::test {

// A client of the key-command channel that sends whatever bytes a test gives, well-formed or
// not, from the thread the channel runs on: it never blocks, and while it waits it lets the
// event loop run so the channel can serve it.
class RawKeyCommandClient {
public:
    enum class Outcome { Answer, Closed, Nothing };
    struct Reply {
        Outcome outcome = Outcome::Nothing;
        QByteArray bytes;
    };

    explicit RawKeyCommandClient(const QString& socketPath)
    {
        const auto address = UnixSocketAddress(socketPath);
        m_fd.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        m_connected = address && m_fd.isValid()
                      && ::connect(m_fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    }

    bool connected() const { return m_connected; }
    bool write(const QByteArray& bytes)
    {
        return ::send(m_fd.get(), bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    void hangUpWriting() { ::shutdown(m_fd.get(), SHUT_WR); }

    // Waits, serving the event loop, until the channel answers or closes, or the time is up.
    Reply waitForReply(int timeoutMs = 10000)
    {
        QDeadlineTimer deadline(timeoutMs);
        Reply reply;
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            char buffer[64];
            const ssize_t n = ::recv(m_fd.get(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                reply.bytes.append(buffer, n);
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                reply.outcome = reply.bytes.isEmpty() ? Outcome::Closed : Outcome::Answer;
                return reply;
            }
            pollfd readable{m_fd.get(), POLLIN, 0};
            ::poll(&readable, 1, 5);
        }
        reply.outcome = reply.bytes.isEmpty() ? Outcome::Nothing : Outcome::Answer;
        return reply;
    }

    // True when the channel has closed this connection, looked at without waiting.
    bool closedByChannel()
    {
        char byte;
        const ssize_t n = ::recv(m_fd.get(), &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    UniqueFd m_fd;
    bool m_connected = false;
};

}  // namespace quenby::test
