#include "apps/pimbr/import/CellText.h"

namespace quenby::pimbr {

namespace {

// Whether the text, after any quotes a guard put there, begins like a formula; so a value that
// itself begins with "'=" keeps its quote through a write and a read.
bool StartsFormula(QStringView text)
{
    while (text.startsWith(QLatin1Char('\'')))
        text = text.mid(1);
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') || first == QLatin1Char('@');
}

}  // namespace

QString GuardedCell(const QString& value)
{
    return StartsFormula(value) ? QLatin1Char('\'') + value : value;
}

QString UnguardedCell(const QString& cell)
{
    if (cell.startsWith(QLatin1Char('\'')) && StartsFormula(QStringView(cell).mid(1)))
        return cell.mid(1);
    return cell;
}

}  // namespace quenby::pimbr
