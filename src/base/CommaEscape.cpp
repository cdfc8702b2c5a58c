/*
 * Replaces commas in user text with "#$%&" and prefixes stored lines with a mark, together with
 * the reverse operations. Example: MarkedLine("a,b") gives "%#$#$%a#$%&b", and UnmarkedLine turns
 * it back into "a,b".
 */
#include "base/CommaEscape.h"

namespace quenby {
namespace {

const QString kComma = QStringLiteral(",");
const QString kCommaEscape = QStringLiteral("#$%&");
const QString kLineMark = QStringLiteral("%#$#$%");

}  // namespace

QString CommaEscaped(const QString& text)
{
    return QString(text).replace(kComma, kCommaEscape);
}

QString CommaUnescaped(const QString& text)
{
    return QString(text).replace(kCommaEscape, kComma);
}

QString MarkedLine(const QString& text)
{
    return kLineMark + CommaEscaped(text);
}

QString UnmarkedLine(const QString& line)
{
    // The mark is removed first, then the escapes are turned back into commas.
    return CommaUnescaped(QString(line).remove(kLineMark));
}

}  // namespace quenby
