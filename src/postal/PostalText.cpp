/*
 * Turns typed text into the form searches compare, and sorts a typed query into a full code, a
 * code's prefix or address text; ParseQuery falls back on SearchForm once anything but digits and
 * separators appears.
 */
#include "postal/PostalText.h"

#include "base/FullWidth.h"
#include "base/HalfWidth.h"

namespace quenby::postal {

QString SearchForm(const QString& text)
{
    const QString full = ToFullWidth(text);
    QString out;
    out.reserve(full.size());
    for (const QChar ch : full) {
        if (ch.isSpace())
            continue;
        out += QChar(SearchFormOf(ch.unicode()));
    }
    return out;
}

Query ParseQuery(const QString& typed)
{
    QString text = typed.trimmed();
    if (text.startsWith(u'〒'))
        text = text.mid(1).trimmed();
    if (text.isEmpty())
        return {};
    QString digits;
    bool onlyDigits = true;
    // Widened digits count too, and separators are dropped: "１２３-４５６７" yields "1234567", a Code.
    for (const QChar ch : ToHalfWidth(text)) {
        if (ch >= u'0' && ch <= u'9')
            digits += ch;
        else if (!(ch == u'-' || ch == u'ー' || ch == u'‐' || ch == u'―' || ch == u'−' || ch.isSpace()))
            onlyDigits = false;
    }
    if (onlyDigits && digits.size() == 7)
        return {Query::Kind::Code, digits, {}};
    // One, two or eight and more digits fall through to a text search.
    if (onlyDigits && digits.size() >= 3 && digits.size() <= 6)
        return {Query::Kind::Prefix, digits, {}};
    const QString form = SearchForm(text);
    // A text of spaces alone is an empty query.
    if (form.isEmpty())
        return {};
    return {Query::Kind::Text, {}, form};
}

}  // namespace quenby::postal
