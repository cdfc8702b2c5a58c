/*
 * Shifts each full-width ASCII form down by 0xFEE0 ('２' U+FF12 becomes '2') and turns U+3000 into
 * ' '.
 */
#include "base/HalfWidth.h"

namespace quenby {

QString ToHalfWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return out;
}

}  // namespace quenby
