#include "platform/core/KeyCommandConnection.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace quenby {

KeyCommandConnection::KeyCommandConnection(int socket, std::chrono::milliseconds readTimeout, QObject* parent)
    : QObject(parent),
      m_socket(socket),
      m_notifier(new QSocketNotifier(socket, QSocketNotifier::Read, this)),
      m_deadline(new QTimer(this))
{
    // The whole message must arrive within the deadline, so a sender that never sends, or
    // sends a byte now and then, cannot hold a place for long.
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &KeyCommandConnection::abandon);
    connect(m_notifier, &QSocketNotifier::activated, this, &KeyCommandConnection::readAvailable);
    m_deadline->start(readTimeout);
}

void KeyCommandConnection::readArrived()
{
    if (isIdle())
        readAvailable();
}

KeyCommandConnection::~KeyCommandConnection()
{
    closeSocket();
}

void KeyCommandConnection::readAvailable()
{
    while (m_buffer.size() < m_needed) {
        const qsizetype had = m_buffer.size();
        m_buffer.resize(m_needed);
        const ssize_t n = ::recv(m_socket, m_buffer.data() + had, size_t(m_needed - had), 0);
        if (n < 0) {
            m_buffer.resize(had);
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                abandon();
            return;
        }
        m_buffer.resize(had + n);
        if (n == 0) {
            // The sender hung up before its message was whole.
            abandon();
            return;
        }
        if (m_needed == KeyCommandMessage::kHeaderSize && m_buffer.size() == m_needed) {
            const auto header = KeyCommandMessage::readHeader(m_buffer);
            if (header.problem != KeyCommandMessage::Problem::None) {
                refuse(m_buffer);
                return;
            }
            m_needed += qsizetype(header.header.byteCount);
        }
    }

    m_notifier->setEnabled(false);
    m_deadline->stop();
    const auto decoded = KeyCommandMessage::decode(m_buffer);
    m_buffer = QByteArray();
    if (decoded.problem != KeyCommandMessage::Problem::None) {
        refuse(QByteArrayView());
        return;
    }
    // From now on the connection is no longer idle, so a flood of newer connections cannot
    // push it out before its handler has run.
    m_handling = true;
    m_message = decoded.message;
    QMetaObject::invokeMethod(this, &KeyCommandConnection::deliver, Qt::QueuedConnection);
}

void KeyCommandConnection::deliver()
{
    if (m_socket < 0) {
        // Abandoned meanwhile (the channel went away): nobody waits for the answer.
        m_handling = false;
        deleteLater();
        return;
    }
    emit received(m_message);
}

void KeyCommandConnection::refuse(QByteArrayView header)
{
    // A sender that speaks this version of the protocol learns that its message was refused;
    // anything else is simply closed.
    const auto read = KeyCommandMessage::readHeader(header);
    switch (read.problem) {
    case KeyCommandMessage::Problem::BadReserved:
    case KeyCommandMessage::Problem::TooLong:
    case KeyCommandMessage::Problem::ActivationWithData:
    case KeyCommandMessage::Problem::HandOverWithData:
        answer(KeyCommandMessage::Kind(quint8(header[5])), KeyCommandMessage::Status::Refused);
        break;
    default:
        abandon();
        break;
    }
}

void KeyCommandConnection::answer(KeyCommandMessage::Kind kind, KeyCommandMessage::Status status)
{
    if (m_socket >= 0) {
        const QByteArray bytes = KeyCommandMessage::encodeAnswer(kind, status);
        // Eight bytes fit a fresh socket's buffer; a sender that has gone away is no error.
        (void)::send(m_socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    m_handling = false;
    abandon();
}

void KeyCommandConnection::abandon()
{
    closeSocket();
    if (!m_handling)
        deleteLater();
}

void KeyCommandConnection::closeSocket()
{
    if (m_socket < 0)
        return;
    m_notifier->setEnabled(false);
    m_deadline->stop();
    ::close(m_socket);
    m_socket = -1;
}

}  // namespace quenby
