/*
 * Gives a file descriptor a single owner that closes it, and builds a Unix socket address from a
 * path in the system's file name encoding.
 */
#include "platform/core/UnixSocket.h"

#include <QFile>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace quenby {

int UniqueFd::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void UniqueFd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

std::optional<sockaddr_un> UnixSocketAddress(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating zero byte must fit.
    if (size_t(native.size()) >= sizeof address.sun_path)
        return std::nullopt;
    // The zeroed address leaves the byte after the copied path as its terminator.
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    return address;
}

}  // namespace quenby
