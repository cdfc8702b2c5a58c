/*
 * Turns a typed postal code into seven ASCII digits, and uses the postal index to judge whether an
 * address fits its code. The entry form and the group table both call these functions to mark
 * mismatches.
 */
#include "apps/pimbr/AddressCheck.h"

#include "postal/PostalIndex.h"

namespace quenby::pimbr {

QString PostalCodeDigits(const QString& text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            digits += QChar(c.unicode() - 0xFF10 + '0');
        else if (c != QLatin1Char('-') && c != QChar(0x30FC) && c != QChar(0xFF0D) && c != QChar(0x3012) && !c.isSpace())
            return {};
    }
    // Any other character returns empty at once. For example, "１２３-４５６７" gives "1234567", while
    // six or eight digits give empty.
    return digits.size() == 7 ? digits : QString();
}

bool AddressDisagrees(const postal::PostalIndex* index, const QString& code, const QString& address)
{
    const QString digits = PostalCodeDigits(code);
    const QString trimmed = address.trimmed();
    // A code the index does not know gives an empty lookup and never disagrees, so only known
    // codes can mark an address.
    return index && !digits.isEmpty() && !trimmed.isEmpty() && !index->lookup(digits).isEmpty() && !index->belongsTo(digits, trimmed);
}

}  // namespace quenby::pimbr
