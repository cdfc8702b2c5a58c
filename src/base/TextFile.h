#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/Cp932.h"

namespace quenby {

// A text file as every file of this program is kept: CP932 bytes, each line ended by CR LF.
struct TextFileRead {
    bool exists = false;     // false: no such file (not an error anywhere in this program)
    QString error;           // set when the file exists but could not be read
    QStringList lines;       // in file order
};

// Reads a text file one line at a time from the start, with one converter for the whole file.
// A line that is skipped is never decoded nor held, so a damaged file with a huge line that
// the reader does not use costs only the reading of its bytes.
// Lines end at CR LF or a lone CR; a lone LF stays inside its line, so a text that holds one
// comes back as it was written.
class TextFileReader {
public:
    explicit TextFileReader(const QString& path, EscapedText escaped = EscapedText::Keep);

    bool exists() const { return m_exists; }
    // Set when the file exists but cannot be read; no line comes after it.
    const QString& error() const { return m_error; }

    // The next line, or nothing at the end of the file.
    std::optional<QString> readLine();
    // Passes over the next line; false at the end of the file.
    bool skipLine();

private:
    // Moves to the end of the next line; with keep, collects its bytes. False at the end.
    bool nextLine(QByteArray* keep);
    // More bytes in the buffer; false at the end of the file or after an error.
    bool refill();

    QFile m_file;
    EscapedText m_escaped;
    Cp932Codec m_codec;
    bool m_exists = false;
    QString m_error;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_atEnd = true;
    bool m_lineFeedMayFollow = false;  // the last line ended in a CR at the end of the buffer
};

// The first maxLines lines of a file (every line when maxLines is negative), through a
// TextFileReader, so a damaged file of millions of line ends costs no more than the lines
// asked for.
TextFileRead ReadTextFile(const QString& path, EscapedText escaped = EscapedText::Keep, qsizetype maxLines = -1);

// Writes the whole file through WriteWholeFile, so a crash or a full disk never leaves half a
// file. Returns the reason of a failure, or nothing.
std::optional<QString> WriteTextFile(const QString& path, const QStringList& lines, Unmappable unmappable);

}  // namespace quenby
