/*
 * Writes batch progress to a stream, at most once every 500 ms, though the final update is always
 * written. On a terminal each line starts with a carriage return, so it overwrites the last one,
 * and it stays open until close() adds the newline. Elsewhere each update gets a line of its own.
 * Both paths return true, so progress never stops a batch.
 */
#include "app/ProgressLine.h"

#include <QByteArray>
#include <QString>
#include <unistd.h>

#include "print/BatchPrint.h"

namespace quenby {

namespace {

constexpr qint64 kProgressIntervalMs = 500;

}  // namespace

ProgressLine::ProgressLine(std::FILE* stream) : m_stream(stream), m_terminal(isatty(fileno(stream)) == 1)
{
    m_sinceWritten.start();
}

bool ProgressLine::operator()(int done, int count)
{
    // done >= count counts as finished, so a count of zero writes at once.
    const bool finished = done >= count;
    if (!finished && m_sinceWritten.elapsed() < kProgressIntervalMs)
        return true;
    m_sinceWritten.restart();
    const QByteArray text = QStringLiteral("quenby: %1").arg(BatchPrint::progressText(done, count)).toUtf8();
    if (m_terminal) {
        std::fputs(("\r" + text).constData(), m_stream);
        m_open = true;
        if (finished)
            close();
    } else {
        std::fputs((text + "\n").constData(), m_stream);
    }
    std::fflush(m_stream);
    return true;
}

void ProgressLine::close()
{
    if (!m_open)
        return;
    std::fputs("\n", m_stream);
    std::fflush(m_stream);
    m_open = false;
}

}  // namespace quenby
