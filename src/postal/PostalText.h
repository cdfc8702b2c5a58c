#pragma once

#include <QString>

namespace quenby::postal {

// The form in which the search compares texts: full width (half-width katakana joined with
// their voiced marks), hiragana as katakana, without spaces. "ちよだ", "ﾁﾖﾀﾞ" and "チヨダ" so
// read alike, and so do "1" and "１".
QString SearchForm(const QString& text);

// One character of a stored text in the search form (stored texts are full width already).
inline char16_t SearchFormOf(char16_t c)
{
    if (c >= 0x3041 && c <= 0x3096)
        return char16_t(c + 0x60);
    if (c >= 0x21 && c <= 0x7E)
        return char16_t(c - 0x21 + 0xFF01);
    return c;
}

// What a typed query asks for.
struct Query {
    enum class Kind { Empty, Code, Prefix, Text };
    Kind kind = Kind::Empty;
    QString digits;  // Code: 7 digits; Prefix: 3 to 6
    QString text;    // Text: the search form
};

// A code with or without its hyphen, in half or full width, after an optional "〒", is a code
// (7 digits) or a prefix (3 to 6 digits); anything else is part of an address.
Query ParseQuery(const QString& typed);

}  // namespace quenby::postal
