#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quenby::pimbr {

// An import file's bytes as text. The encoding is decided once for the whole file: a UTF-8 byte
// order mark, then bytes that are valid UTF-8, else CP932, which is what Japanese spreadsheets
// and older phones write.
struct DecodedText {
    QString text;                  // line ends as they were; no byte order mark
    QString encoding;              // "UTF-8", "UTF-8 (BOM)" or "CP932"
    std::optional<QString> error;  // the file is not text; names the file and the line
};

DecodedText DecodeImportText(const QByteArray& bytes, const QString& fileName);

// "FILE の N 行目: REASON", the form of every import error.
QString LineError(const QString& fileName, int line, const QString& reason);

}  // namespace quenby::pimbr
