#include "base/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace quenby {
namespace {

// The "C" locale, whatever the user's is: strtod alone stops at "." under de_DE or fr_FR,
// where the decimal point is ",". Files and inputs always use ".".
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

}  // namespace

double NumericValue(const QString& text)
{
    std::string s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        // Anything outside ASCII ends the number; mark it so the scan stops there.
        s.push_back(c.unicode() < 128 ? char(c.unicode()) : '\x01');
    }
    size_t i = 0;
    std::string digits;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        digits.push_back(s[i++]);
    bool anyDigit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            anyDigit = true;
        } else if (c == '.' && !point) {
            digits.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        bool expDigit = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exponent.push_back(s[j++]);
            expDigit = true;
        }
        if (expDigit)
            digits += exponent;
    }
    return strtod_l(digits.c_str(), nullptr, CLocale());
}

QString NumberText(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    // QString::number always writes the C locale's "." (QLocale would not).
    return QString::number(value, 'g', 15);
}

long long RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    // Values beyond the integer range (a damaged file's "1e300") are held at its ends rather
    // than converted, which would be undefined.
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= 9.2e18)
        return std::numeric_limits<long long>::max();
    if (rounded <= -9.2e18)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(rounded);
}

long long IntegerOfText(const QString& text)
{
    return RoundHalfEven(NumericValue(text));
}

QString DisplayForm(double value)
{
    const QString digits = NumberText(std::fabs(value));
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

}  // namespace quenby
