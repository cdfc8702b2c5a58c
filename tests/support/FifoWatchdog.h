#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quenby::test {

// Guards a read of what may be a FIFO: a reader that blocks in opening it is freed after a few
// seconds by a writer that hands it `bytes` and closes, so a test of such a reader fails
// instead of hanging.
// finished() says whether the reader had to be freed.
class FifoWatchdog {
public:
    FifoWatchdog(const QString& fifo, QByteArray bytes)
        : m_thread([this, path = QFile::encodeName(fifo), bytes = std::move(bytes)] {
              if (m_done.get_future().wait_for(std::chrono::seconds(3)) == std::future_status::ready)
                  return;
              struct stat info {};
              if (::stat(path.constData(), &info) != 0 || !S_ISFIFO(info.st_mode))
                  return;  // a slow reader of something else
              // Opening for writing without blocking succeeds only while a reader waits.
              const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd < 0)
                  return;
              m_freed = true;
              (void)!::write(fd, bytes.constData(), size_t(bytes.size()));
              ::close(fd);
          })
    {
    }
    ~FifoWatchdog() { finished(); }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // Ends the watch; true when the reader never had to be freed.
    bool finished()
    {
        if (m_thread.joinable()) {
            m_done.set_value();
            m_thread.join();
        }
        return !m_freed;
    }

private:
    std::promise<void> m_done;
    bool m_freed = false;
    std::thread m_thread;
};

}  // namespace quenby::test
