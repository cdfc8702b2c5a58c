#pragma once

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

namespace quenby::test {

// The bytes this process has read through read() so far (rchar of /proc/self/io), so a test
// can see that a reader stopped early in a file of gigabytes.
inline qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// While it lives, the process cannot map more than extraBytes beyond what it has mapped now,
// so a reader that tries to hold a file of gigabytes fails (std::bad_alloc) instead of taking
// the machine's memory. Off under the address sanitizer, which maps its shadow memory as it goes.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t extraBytes)
    {
#if defined(__SANITIZE_ADDRESS__)
        (void)extraBytes;
#else
        getrlimit(RLIMIT_AS, &m_previous);
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("VmSize:"))
                continue;
            const rlim_t mapped = rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
            rlimit limit = m_previous;
            limit.rlim_cur = mapped + extraBytes;
            if (m_previous.rlim_max != RLIM_INFINITY && limit.rlim_cur > m_previous.rlim_max)
                return;
            m_active = setrlimit(RLIMIT_AS, &limit) == 0;
        }
#endif
    }
    ~AddressSpaceLimit()
    {
        if (m_active)
            setrlimit(RLIMIT_AS, &m_previous);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit m_previous{};
    bool m_active = false;
};

}  // namespace quenby::test
