#include "platform/core/UnixKeyCommandChannel.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/SystemError.h"
#include "platform/core/KeyCommandAddress.h"
#include "platform/core/KeyCommandConnection.h"
#include "platform/core/KeyCommandPeer.h"
#include "platform/core/UnixSocket.h"

namespace quenby {

namespace {

using Installed = KeyCommandChannel::Installed;
using InstallResult = KeyCommandChannel::InstallResult;

InstallResult Unavailable(const QString& reason)
{
    return {Installed::Unavailable, reason};
}

// Held while a start looks for a listening window and takes the socket's place, so two windows
// started at the same moment cannot both find a stale socket and the later one remove the
// earlier one's fresh socket. The kernel releases it with a process that dies.
class StartLock {
public:
    explicit StartLock(const QString& socketPath)
    {
        const QByteArray native = QFile::encodeName(socketPath + QStringLiteral(".lock"));
        m_fd.reset(::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!m_fd.isValid()) {
            m_error = SystemErrorText(errno);
            return;
        }
        // Another start holds it for a few system calls; one that holds it longer is stuck,
        // and this window goes without a channel rather than wait for it.
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (::flock(m_fd.get(), LOCK_EX | LOCK_NB) == 0) {
                m_locked = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            ::usleep(10000);
        }
        m_error = QStringLiteral("another start of the window holds \"%1\"").arg(QFile::decodeName(native));
    }
    bool locked() const { return m_locked; }
    const QString& error() const { return m_error; }

private:
    UniqueFd m_fd;
    bool m_locked = false;
    QString m_error;
};

}  // namespace

UnixKeyCommandChannel::UnixKeyCommandChannel(QObject* parent) : QObject(parent) {}

UnixKeyCommandChannel::~UnixKeyCommandChannel()
{
    remove();
}

KeyCommandChannel::InstallResult UnixKeyCommandChannel::install(const QString& caption, Handlers handlers)
{
    remove();
    const auto folder = KeyCommandAddress::runtimeFolder(KeyCommandAddress::Creation::CreateMissing);
    if (folder.path.isEmpty()) {
        return {Installed::Unavailable, folder.error.isEmpty() ? QStringLiteral("no folder for the socket") : folder.error,
                folder.refused};
    }
    const QString path = KeyCommandAddress::socketPath(folder.path, caption);
    const StartLock lock(path);
    if (!lock.locked())
        return Unavailable(lock.error());
    const InstallResult result = listen(path);
    if (result.installed == Installed::Listening)
        m_handlers = std::move(handlers);
    return result;
}

KeyCommandChannel::InstallResult UnixKeyCommandChannel::listen(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const auto address = UnixSocketAddress(path);
    if (!address)
        return Unavailable(QStringLiteral("the socket path \"%1\" is too long").arg(path));
    const auto* generic = reinterpret_cast<const sockaddr*>(&*address);

    // "Find the window" is a connection: one that is taken means a window listens there.
    UniqueFd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!probe.isValid())
        return Unavailable(SystemErrorText(errno));
    const int connected = ::connect(probe.get(), generic, sizeof *address);
    const int probeError = errno;
    probe.reset();
    if (connected == 0 || probeError == EAGAIN || probeError == EINPROGRESS)
        return {Installed::AnotherWindowListens, QString()};
    if (probeError == ECONNREFUSED) {
        // Left by a run that ended without removing it. Only a socket is taken away.
        struct stat info {};
        if (::lstat(native.constData(), &info) == 0 && !S_ISSOCK(info.st_mode))
            return Unavailable(QStringLiteral("\"%1\" is not a socket").arg(path));
        if (::unlink(native.constData()) != 0 && errno != ENOENT)
            return Unavailable(QStringLiteral("\"%1\" cannot be replaced: %2").arg(path, SystemErrorText(errno)));
    } else if (probeError != ENOENT) {
        return Unavailable(QStringLiteral("\"%1\": %2").arg(path, SystemErrorText(probeError)));
    }

    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener.isValid())
        return Unavailable(SystemErrorText(errno));
    if (::bind(listener.get(), generic, sizeof *address) != 0) {
        const int error = errno;
        // Another window started at the same moment and was first.
        if (error == EADDRINUSE)
            return {Installed::AnotherWindowListens, QString()};
        return Unavailable(QStringLiteral("\"%1\": %2").arg(path, SystemErrorText(error)));
    }
    struct stat info {};
    if (::chmod(native.constData(), 0600) != 0 || ::stat(native.constData(), &info) != 0
        || ::listen(listener.get(), 64) != 0) {
        const int error = errno;
        listener.reset();
        ::unlink(native.constData());
        return Unavailable(QStringLiteral("\"%1\": %2").arg(path, SystemErrorText(error)));
    }

    m_listener = listener.release();
    m_path = path;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    m_acceptNotifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &UnixKeyCommandChannel::acceptConnections);
    return {Installed::Listening, QString()};
}

bool UnixKeyCommandChannel::remove()
{
    m_handlers = Handlers();
    if (m_listener < 0)
        return true;
    delete m_acceptNotifier;
    m_acceptNotifier = nullptr;
    ::close(m_listener);
    m_listener = -1;
    for (KeyCommandConnection* connection : findChildren<KeyCommandConnection*>(Qt::FindDirectChildrenOnly))
        connection->abandon();

    // Only the file this channel made is removed: a later window may have replaced it already.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return errno == ENOENT;
    if (info.st_dev != m_device || info.st_ino != m_inode)
        return true;
    return ::unlink(native.constData()) == 0 || errno == ENOENT;
}

int UnixKeyCommandChannel::openConnections() const
{
    int open = 0;
    for (const KeyCommandConnection* connection : findChildren<KeyCommandConnection*>(Qt::FindDirectChildrenOnly))
        open += connection->isOpen() ? 1 : 0;
    return open;
}

void UnixKeyCommandChannel::acceptConnections()
{
    // A turn takes at most as many connections as may be open, then gives the window's loop
    // back: a process that connects without pause would otherwise keep this loop accepting for
    // ever. The listener is still readable, so the next turn comes at once.
    for (int turn = 0; m_listener >= 0 && turn < kMaxOpenConnections; ++turn) {
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!KeyCommandPeer::accepts(KeyCommandPeer::peerUid(socket), ::getuid())
            || (openConnections() >= kMaxOpenConnections && !dropOldestIdleConnection())) {
            ::close(socket);
            continue;
        }
        auto* connection = new KeyCommandConnection(socket, m_readTimeout, this);
        connect(connection, &KeyCommandConnection::received, this,
                [this, connection](const KeyCommandMessage& message) { handle(connection, message); });
        // A sender writes its message with the connection; taking it now keeps the connection
        // from being pushed out by the ones accepted after it.
        connection->readArrived();
    }
}

bool UnixKeyCommandChannel::dropOldestIdleConnection()
{
    // Children are listed in the order they were made, the oldest first. A message that has
    // arrived meanwhile is taken rather than thrown away with its connection.
    for (KeyCommandConnection* connection : findChildren<KeyCommandConnection*>(Qt::FindDirectChildrenOnly)) {
        connection->readArrived();
        if (connection->isIdle()) {
            connection->abandon();
            return true;
        }
    }
    return false;
}

void UnixKeyCommandChannel::handle(KeyCommandConnection* connection, const KeyCommandMessage& message)
{
    // A handler may ask a question, whose event loop may remove the channel or deliver further
    // messages; what is needed afterwards is held here, not in the channel.
    const QPointer<KeyCommandConnection> alive(connection);
    const Handlers handlers = m_handlers;
    const KeyCommandMessage::Kind kind = message.kind;
    auto status = KeyCommandMessage::Status::Handled;
    switch (kind) {
    case KeyCommandMessage::Kind::KeyCommand:
        if (handlers.keyCommand)
            handlers.keyCommand(message.identifier, message.text());
        break;
    case KeyCommandMessage::Kind::Activate:
        if (handlers.activate)
            handlers.activate();
        break;
    case KeyCommandMessage::Kind::HandOver:
        // A window that takes no hand-over says so, and its sender starts one that does.
        if (handlers.handOver)
            handlers.handOver();
        else
            status = KeyCommandMessage::Status::Refused;
        break;
    }
    if (alive)
        alive->answer(kind, status);
}

}  // namespace quenby
