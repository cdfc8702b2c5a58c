#pragma once

#include <QString>

namespace quenby {

// The companion programs split their files at commas, so a text the user typed is stored with
// every "," replaced by "#$%&" (settings, sender files and the address records of the address
// book), and read back with every "#$%&" turned into "," again.
QString CommaEscaped(const QString& text);
QString CommaUnescaped(const QString& text);

// An address or sender line is stored as "%#$#$%" followed by its comma-escaped text, so that
// even an empty line is visibly a line of its own. Reading removes the mark wherever it stands.
QString MarkedLine(const QString& text);
QString UnmarkedLine(const QString& line);

}  // namespace quenby
