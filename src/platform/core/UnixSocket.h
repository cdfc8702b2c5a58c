#pragma once

#include <QString>
#include <optional>
#include <sys/un.h>

namespace quenby {

// A file descriptor with one owner, closed when the owner goes, however a function ends.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Hands the descriptor over; the holder then closes nothing.
    int release();
    void reset(int fd = -1);

private:
    int m_fd;
};

// The address of the Unix socket at a path; nothing when the path is too long for one.
std::optional<sockaddr_un> UnixSocketAddress(const QString& path);

}  // namespace quenby
