/*
 * Maps half-width text to full width one character at a time. A half-width kana followed by a
 * half-width voiced or semi-voiced mark becomes one full-width kana through Voiced and SemiVoiced.
 * Postal codes are built on this mapping.
 */
#include "base/FullWidth.h"

namespace quenby {
namespace {

// Full-width forms of U+FF61..U+FF9F, in order.
constexpr char16_t kHalfKatakana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    u"ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

// Each kana listed here has its voiced form at the next code point (カ U+30AB, ガ U+30AC); a null
// QChar means the pair has no joined form.
QChar Voiced(QChar kana)
{
    static const QString takesMark = QStringLiteral("カキクケコサシスセソタチツテトハヒフヘホ");
    const char16_t c = kana.unicode();
    if (takesMark.contains(kana))
        return QChar(char16_t(c + 1));
    switch (c) {
    case u'ウ': return QChar(u'ヴ');
    case u'ワ': return QChar(u'ヷ');
    case u'ヲ': return QChar(u'ヺ');
    default: return QChar();
    }
}

QChar SemiVoiced(QChar kana)
{
    const char16_t c = kana.unicode();
    // ハ, ヒ, フ, ヘ, ホ lie three apart from U+30CF, and each semi-voiced form is two above, so ヒ
    // U+30D2 gives ピ U+30D4.
    if (c >= u'ハ' && c <= u'ホ' && (c - u'ハ') % 3 == 0)
        return QChar(char16_t(c + 2));
    return QChar();
}

}  // namespace

QString ToFullWidth(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ') {
            out += QChar(u'\u3000');
        } else if (c >= 0x21 && c <= 0x7E) {
            // The offset keeps ASCII order: '!' 0x21 becomes U+FF01, and 'A' 0x41 becomes U+FF21.
            out += QChar(char16_t(c - 0x21 + 0xFF01));
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            // Half-width カ U+FF76 is index 0x15 = 21 in the table, which gives カ.
            const QChar kana(kHalfKatakana[c - 0xFF61]);
            const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            QChar joined;
            // If no joined form exists, the kana is written alone and the mark becomes its own
            // full-width ゛ or ゜ on the next pass.
            if (next == 0xFF9E)
                joined = Voiced(kana);
            else if (next == 0xFF9F)
                joined = SemiVoiced(kana);
            if (!joined.isNull()) {
                out += joined;
                // Skips the mark that was folded into the kana.
                ++i;
            } else {
                out += kana;
            }
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString NormalizePostalCode(const QString& workText)
{
    QString code = ToFullWidth(workText);
    // An ASCII '-' arrives here as '－', and a half-width 'ｰ' arrives as 'ー'.
    code.remove(QChar(u'ー'));
    code.remove(QChar(u'－'));
    code.remove(QChar(u'―'));
    return code;
}

}  // namespace quenby
