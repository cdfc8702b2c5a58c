#pragma once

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

// Lines end at CR LF or a lone CR; a lone LF stays inside its line, so a text that holds one
// comes back as it was written. A reader that needs only the first lines passes maxLines, so a
// damaged file of millions of line ends costs no more than the lines it needs.
TextFileRead ReadTextFile(const QString& path, EscapedText escaped = EscapedText::Keep, qsizetype maxLines = -1);

// Writes the whole file through WriteWholeFile, so a crash or a full disk never leaves half a
// file. Returns the reason of a failure, or nothing.
std::optional<QString> WriteTextFile(const QString& path, const QStringList& lines, Unmappable unmappable);

}  // namespace quenby
