#pragma once

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quenby::test {

struct ChildEnd {
    bool exited = false;   // false: ended by a signal (killedBy says which)
    int exitCode = -1;
    int killedBy = 0;
    QByteArray output;     // what the body returned
};

// Runs body in a forked child as a program runs under "ulimit -f": writes past maxBytes fail,
// and SIGXFSZ has the default action a new program starts with, which kills the process. The
// body's result comes back through a pipe, which the limit does not touch.
inline ChildEnd RunUnderFileSizeLimit(rlim_t maxBytes, const std::function<QByteArray()>& body)
{
    ChildEnd end;
    int channel[2];
    if (::pipe(channel) != 0)
        return end;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = maxBytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(120);
        const QByteArray output = body();
        qsizetype at = 0;
        while (at < output.size()) {
            const ssize_t written = ::write(channel[1], output.constData() + at, size_t(output.size() - at));
            if (written <= 0)
                ::_exit(121);
            at += written;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    if (pid < 0) {
        ::close(channel[0]);
        return end;
    }
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            end.output.append(buffer, got);
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    end.exited = WIFEXITED(status);
    end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
    end.killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

}  // namespace quenby::test
