#include "base/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/SystemError.h"

namespace quenby {
namespace {

QString NotAFile(const QString& path)
{
    return QStringLiteral("\"%1\" はファイルではありません。").arg(path);
}

}  // namespace

RegularFile::RegularFile(const QString& path) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    // Looked at first so that a device is not even opened (opening some has effects of its
    // own); the opened file is checked again below.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            m_exists = true;
            m_error = SystemErrorText(errno);
        }
        return;
    }
    m_exists = true;
    if (!S_ISREG(info.st_mode)) {
        m_error = NotAFile(path);
        return;
    }
    m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        if (errno == ENOENT)
            m_exists = false;  // removed since
        else
            m_error = SystemErrorText(errno);
        return;
    }
    if (::fstat(m_fd, &info) != 0) {
        fail(SystemErrorText(errno));
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        fail(NotAFile(path));
        return;
    }
    m_sizeHint = qint64(info.st_size);
    // Reading a regular file blocks as it always does; the flag only kept the open from waiting.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void RegularFile::fail(const QString& reason)
{
    m_error = reason;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

qsizetype RegularFile::read(char* data, qsizetype size)
{
    if (m_fd < 0)
        return m_error.isEmpty() ? 0 : -1;
    while (true) {
        const ssize_t got = ::read(m_fd, data, size_t(size));
        if (got >= 0)
            return qsizetype(got);
        if (errno == EINTR)
            continue;
        fail(SystemErrorText(errno));
        return -1;
    }
}

WholeFileRead ReadWholeFile(const QString& path, qsizetype maxBytes)
{
    WholeFileRead result;
    RegularFile file(path);
    result.exists = file.exists();
    result.error = file.error();
    if (!file.isOpen())
        return result;
    const QString tooLarge = QStringLiteral("\"%1\" は大きすぎます（%2 バイトまで）。").arg(path).arg(maxBytes);
    if (file.sizeHint() > maxBytes) {
        result.error = tooLarge;
        return result;
    }
    // One byte more than allowed tells a file that is too large, whatever its size claims.
    constexpr qsizetype kChunk = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(qsizetype(file.sizeHint()) + 1);
    while (bytes.size() <= maxBytes) {
        const qsizetype at = bytes.size();
        const qsizetype want = std::min(kChunk, maxBytes + 1 - at);
        bytes.resize(at + want);
        const qsizetype got = file.read(bytes.data() + at, want);
        if (got < 0) {
            result.error = file.error();
            return result;
        }
        bytes.resize(at + got);
        if (got == 0) {
            result.bytes = std::move(bytes);
            return result;
        }
    }
    result.error = tooLarge;
    return result;
}

}  // namespace quenby
