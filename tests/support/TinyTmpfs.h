#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quenby::test {

// A real file system of 64 KiB (tmpfs) mounted on a temporary folder while it lives, to be
// filled up to its last byte. Only root may mount; tests skip themselves otherwise.
class TinyTmpfs {
public:
    TinyTmpfs()
    {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray where = QFile::encodeName(m_dir.path());
        if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~TinyTmpfs()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    TinyTmpfs(const TinyTmpfs&) = delete;
    TinyTmpfs& operator=(const TinyTmpfs&) = delete;

    static bool canMount() { return ::geteuid() == 0; }
    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    // Writes one file until the file system takes no byte more. True when it is full.
    bool fill()
    {
        const QByteArray path = QFile::encodeName(filePath(QStringLiteral("filler")));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        // The last page may still have room for a few bytes.
        while (::write(fd, "x", 1) == 1) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        struct statvfs stats {};
        return full && ::statvfs(QFile::encodeName(m_dir.path()).constData(), &stats) == 0 && stats.f_bavail == 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

}  // namespace quenby::test

// Mounts a full tiny tmpfs into the variable, or skips the test when not root.
#define QUENBY_FULL_TMPFS(fs)                                                                           \
    if (!quenby::test::TinyTmpfs::canMount())                                                           \
        GTEST_SKIP() << "mounting a full tmpfs needs root; run the tests as root to check a full disk"; \
    quenby::test::TinyTmpfs fs;                                                                         \
    ASSERT_TRUE(fs.mounted()) << "cannot mount a tmpfs: " << fs.error().toStdString()
