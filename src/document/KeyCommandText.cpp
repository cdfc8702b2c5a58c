/*
 * Splits a key command's text at its first "_" into key code and shift state, each read by
 * IntegerOfText.
 */
#include "document/KeyCommandText.h"

#include "base/Numbers.h"

namespace quenby {

std::optional<KeyCommandText::KeyCommand> KeyCommandText::parse(const QString& text)
{
    const qsizetype p = text.indexOf(QLatin1Char('_'));
    if (p < 0)
        return std::nullopt;
    return KeyCommand{IntegerOfText(text.left(p)), IntegerOfText(text.mid(p + 1))};
}

}  // namespace quenby
