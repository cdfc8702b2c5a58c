#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "base/Cp932.h"
#include "base/RegularFile.h"

namespace quenby {

// A text file as every file of this program is kept: CP932 bytes, each line ended by CR LF.
struct TextFileRead {
    bool exists = false;     // false: no such file (not an error anywhere in this program)
    QString error;           // set when the file exists but could not be read
    QStringList lines;       // in file order
};

// Reads a text file one line at a time from the start, with one converter for the whole file.
// A line that is skipped is never decoded nor held.
// Lines end at CR LF or a lone CR; a lone LF stays inside its line, so a text that holds one
// comes back as it was written. Only a regular file is read (see RegularFile).
// A line longer than kLongestLine is damage: the reader stops there with an error, having read
// no more than that much of it, so a huge file of one line costs neither memory nor time.
class TextFileReader {
public:
    // No value of this program's files comes near it: an input takes at most 32767
    // characters, each written in at most 8 bytes ("&#x301C;").
    static constexpr qsizetype kLongestLine = 1024 * 1024;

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
    // Ends the reading at a line longer than any this program writes.
    void stopAtLongLine();

    QString m_path;
    RegularFile m_file;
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
// The bytes WriteTextFile writes: each line in CP932, ended by CR LF.
QByteArray TextFileBytes(const QStringList& lines, Unmappable unmappable);

}  // namespace quenby
