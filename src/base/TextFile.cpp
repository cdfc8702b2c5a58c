/*
 * Reads CP932 text files line by line, 64 KiB at a time, from a RegularFile, and writes them whole
 * through WriteWholeFile. refill fetches the next chunk, and nextLine scans it for CR and carries
 * a line across chunk ends. readLine decodes the gathered bytes with the reader's single
 * Cp932Codec, and ReadTextFile repeats readLine. Once m_atEnd is set by end of file, a read error
 * or an overlong line, no further line comes.
 */
#include "base/TextFile.h"

#include <cstring>

#include "base/WholeFile.h"

namespace quenby {
namespace {

constexpr qsizetype kChunk = 64 * 1024;

}  // namespace

TextFileReader::TextFileReader(const QString& path, EscapedText escaped)
    : m_path(path), m_file(path), m_escaped(escaped), m_exists(m_file.exists()), m_error(m_file.error())
{
    // A missing or unopenable file reads as empty; its exists and error come from RegularFile.
    m_atEnd = !m_file.isOpen();
}

bool TextFileReader::refill()
{
    if (m_atEnd)
        return false;
    m_buffer.resize(kChunk);
    const qsizetype got = m_file.read(m_buffer.data(), kChunk);
    if (got < 0)
        m_error = m_file.error();
    // A count of 0 is the end of the file; only a negative count sets the error.
    if (got <= 0) {
        m_buffer.clear();
        m_position = 0;
        m_atEnd = true;
        return false;
    }
    m_buffer.resize(got);
    m_position = 0;
    return true;
}

void TextFileReader::stopAtLongLine()
{
    m_error = QStringLiteral("\"%1\" は壊れています（%2 バイトを超える行があります）。").arg(m_path).arg(kLongestLine);
    m_buffer.clear();
    m_position = 0;
    m_atEnd = true;
}

bool TextFileReader::nextLine(QByteArray* keep)
{
    if (m_position >= m_buffer.size() && !refill())
        return false;
    // The previous line ended with a CR at the last byte of the buffer, so a LF here completes
    // that CR LF and is not part of this line.
    if (m_lineFeedMayFollow) {
        m_lineFeedMayFollow = false;
        if (m_buffer[m_position] == '\n') {
            ++m_position;
            if (m_position >= m_buffer.size() && !refill())
                return false;
        }
    }
    qsizetype length = 0;  // of the line so far
    while (true) {
        const char* begin = m_buffer.constData() + m_position;
        const qsizetype available = m_buffer.size() - m_position;
        const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', size_t(available)));
        const qsizetype taken = cr ? qsizetype(cr - begin) : available;
        // The check comes before appending, so no more than kLongestLine bytes are ever held, and
        // a line of exactly kLongestLine bytes still passes.
        if (length + taken > kLongestLine) {
            stopAtLongLine();
            return false;
        }
        length += taken;
        if (keep)
            keep->append(begin, taken);
        if (cr) {
            m_position += taken + 1;
            if (m_position < m_buffer.size()) {
                if (m_buffer[m_position] == '\n')
                    ++m_position;
            } else {
                m_lineFeedMayFollow = true;
            }
            return true;
        }
        m_position = m_buffer.size();
        // The last line of a file need not end in a line end.
        if (!refill())
            return m_error.isEmpty();
    }
}

std::optional<QString> TextFileReader::readLine()
{
    QByteArray bytes;
    if (!nextLine(&bytes))
        return std::nullopt;
    return m_codec.decode(bytes.constData(), bytes.size(), m_escaped);
}

bool TextFileReader::skipLine()
{
    return nextLine(nullptr);
}

TextFileRead ReadTextFile(const QString& path, EscapedText escaped, qsizetype maxLines)
{
    TextFileReader reader(path, escaped);
    TextFileRead result;
    result.exists = reader.exists();
    // A maxLines of 0 reads nothing.
    while (maxLines < 0 || result.lines.size() < maxLines) {
        std::optional<QString> line = reader.readLine();
        if (!line)
            break;
        result.lines.append(std::move(*line));
    }
    // Taken after the loop, so an error after some lines is reported alongside the lines read
    // before it.
    result.error = reader.error();
    return result;
}

QByteArray TextFileBytes(const QStringList& lines, Unmappable unmappable)
{
    Cp932Codec codec;
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += codec.encode(line, unmappable);
        // The last line also ends in CR LF, and an empty list gives no bytes.
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<QString> WriteTextFile(const QString& path, const QStringList& lines, Unmappable unmappable)
{
    return WriteWholeFile(path, TextFileBytes(lines, unmappable));
}

}  // namespace quenby
