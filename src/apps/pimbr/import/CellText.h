#pragma once

#include <QString>

namespace quenby::pimbr {

// A spreadsheet opening an exported CSV runs a cell that begins with "=", "+", "-" or "@" as a
// formula, so a name typed as "=HYPERLINK(...)" could do harm there. Such a cell is written
// with a leading "'", which spreadsheets show as text, and reading takes it off again.
QString GuardedCell(const QString& value);
QString UnguardedCell(const QString& cell);

}  // namespace quenby::pimbr
