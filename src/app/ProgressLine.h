#pragma once

#include <QElapsedTimer>
#include <cstdio>

namespace quenby {

// A progress line on a stream: "quenby: 印刷中 i / n", written when the run ends and, in a long
// run, about twice a second; on a terminal the line is rewritten in place.
class ProgressLine {
public:
    explicit ProgressLine(std::FILE* stream);
    bool operator()(int done, int count);
    // Ends a line left open on a terminal, so that what follows starts a line of its own.
    void close();

private:
    std::FILE* m_stream;
    bool m_terminal = false;
    bool m_open = false;
    QElapsedTimer m_sinceWritten;
};

}  // namespace quenby
