#include "base/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/SystemError.h"

namespace quenby {
namespace {

QByteArray FolderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : file.left(slash);
}

}  // namespace

WholeFileWriter::WholeFileWriter(const QString& path) : m_path(path)
{
    // As QSaveFile does, a symbolic link keeps pointing where it did: its target is replaced.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    m_target = QFile::encodeName(target);
}

WholeFileWriter::~WholeFileWriter()
{
    cancel();
}

std::optional<QString> WholeFileWriter::open()
{
    Q_ASSERT_X(m_fd < 0 && m_temporary.isEmpty(), "WholeFileWriter::open", "opened once");
    IgnoreFileSizeSignal();
    m_error.reset();
    // A name of its own beside the target, so the rename stays within one file system.
    const QByteArray folder = FolderOf(m_target);
    const QByteArray name = m_target.mid(m_target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = folder + "/." + name + '.'
                                     + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        m_fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = candidate;
            break;
        }
        if (errno != EEXIST) {
            fail(SystemErrorText(errno));
            return m_error;
        }
    }
    if (m_fd < 0) {
        fail(SystemErrorText(EEXIST));
        return m_error;
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(m_target.constData(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(m_fd, old.st_mode & 07777) != 0) {
        fail(SystemErrorText(errno));
        return m_error;
    }
    return std::nullopt;
}

bool WholeFileWriter::write(const char* data, qsizetype size)
{
    if (m_error)
        return false;
    Q_ASSERT_X(m_fd >= 0, "WholeFileWriter::write", "open() succeeded");
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(SystemErrorText(errno));
            return false;
        }
        if (written == 0) {
            // A regular file that takes nothing without an error: treat it as full.
            fail(SystemErrorText(ENOSPC));
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

std::optional<QString> WholeFileWriter::closeUnsynced()
{
    if (m_error)
        return m_error;
    Q_ASSERT_X(m_fd >= 0, "WholeFileWriter::closeUnsynced", "open() succeeded");
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        fail(SystemErrorText(errno));
        return m_error;
    }
    m_closedUnsynced = true;
    return std::nullopt;
}

std::optional<QString> WholeFileWriter::commit()
{
    if (m_error)
        return m_error;
    if (m_closedUnsynced) {
        // Its bytes reached the disk with the caller's sync of the file system; the caller syncs
        // the folder once for all.
        if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
            fail(SystemErrorText(errno));
            return m_error;
        }
        m_temporary.clear();
        return std::nullopt;
    }
    Q_ASSERT_X(m_fd >= 0, "WholeFileWriter::commit", "open() succeeded");
    // Some file systems report a full disk or a lost write only here.
    if (::fsync(m_fd) != 0) {
        fail(SystemErrorText(errno));
        return m_error;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        fail(SystemErrorText(errno));
        return m_error;
    }
    if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
        fail(SystemErrorText(errno));
        return m_error;
    }
    m_temporary.clear();
    // The new name reaches the disk with the folder. The file is in place whole by now, so a
    // folder that cannot be synced (some file systems refuse) takes nothing back.
    const int folder = ::open(FolderOf(m_target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

void WholeFileWriter::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    removeTemporary();
}

void WholeFileWriter::fail(const QString& reason)
{
    if (!m_error)
        m_error = reason;
    cancel();
}

void WholeFileWriter::removeTemporary()
{
    if (m_temporary.isEmpty())
        return;
    ::unlink(m_temporary.constData());
    m_temporary.clear();
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter file(path);
    if (auto error = file.open())
        return error;
    file.write(bytes);
    return file.commit();
}

std::optional<QString> SyncFileSystem(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return SystemErrorText(errno);
    const int synced = ::syncfs(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        return SystemErrorText(error);
    return std::nullopt;
}

void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool IsWholeFileTemporaryName(const QString& name)
{
    // The name as open() makes it: "." + name + "." + a 32-bit number in base 36 + ".tmp".
    static const QString kSuffix = QStringLiteral(".tmp");
    if (!name.startsWith(QLatin1Char('.')) || !name.endsWith(kSuffix))
        return false;
    const QStringView stem = QStringView(name).chopped(kSuffix.size());
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    if (dot < 2)  // the file's own name is at least one character
        return false;
    const QStringView number = stem.mid(dot + 1);
    if (number.isEmpty() || number.size() > 7)
        return false;
    for (const QChar c : number) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    }
    return true;
}

int RemoveStaleWholeFileTemporaries(const QString& folder, int minAgeSeconds)
{
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsWholeFileTemporaryName(QFile::decodeName(entry->d_name)))
            continue;
        // Looked at without following a link, in this folder only.
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (now - info.st_mtime < minAgeSeconds)
            continue;
        if (::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quenby
