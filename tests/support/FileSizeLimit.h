#pragma once

#include <csignal>
#include <sys/resource.h>

namespace quenby::test {

// Makes every write past maxBytes fail (EFBIG) while it lives, even for root, so a test can
// see what a write that breaks off halfway leaves behind.
class FileSizeLimit {
public:
    enum class Signal {
        Ignored,     // a write past the limit only fails
        AsAtStart,   // as a program starts after "ulimit -f": SIGXFSZ would kill the process,
                     // the whole test run with it, unless the code under test ignores it
    };

    explicit FileSizeLimit(rlim_t maxBytes, Signal signal = Signal::Ignored)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, signal == Signal::Ignored ? SIG_IGN : SIG_DFL);
        rlimit limit = m_previous;
        limit.rlim_cur = maxBytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_active = false;
};

}  // namespace quenby::test
