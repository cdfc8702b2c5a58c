#include "base/Cp932.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace quenby {

class Cp932Codec::Converter {
public:
    Converter(const char* to, const char* from) : m_cd((KeepModulesLoaded(), iconv_open(to, from)))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts into [out, outEnd) as much as fits; false at an input sequence it cannot take
    // (in then points at it). Returns true when all input is taken.
    bool convert(const char*& in, size_t& inLeft, char*& out, size_t& outLeft)
    {
        while (inLeft > 0) {
            const size_t r = iconv(m_cd, const_cast<char**>(&in), &inLeft, &out, &outLeft);
            if (r != size_t(-1))
                continue;
            if (errno == E2BIG)
                return true;  // the caller's buffer is full; it calls again with more room
            return false;
        }
        return true;
    }
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

private:
    // glibc loads a conversion's modules at iconv_open and unloads them at the last iconv_close.
    // One pair of each kind kept open for the life of the process keeps them loaded, so reading
    // the thousand files of a group does not map and unmap them a thousand times.
    static bool KeepModulesLoaded()
    {
        // Held where a leak checker finds them: they are meant to live as long as the process.
        static const iconv_t kept[] = {iconv_open("CP932", "UTF-32LE"), iconv_open("UTF-16LE", "CP932")};
        return kept[0] != reinterpret_cast<iconv_t>(-1);
    }

    iconv_t m_cd;
};

namespace {

bool IsHexDigit(uint c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Reads "#xHEX;" at text[at..]: 1 to 6 upper-case hex digits naming a code point that is not a
// surrogate. Returns the code point and the position after ";", or nothing.
template <typename At>
std::optional<std::pair<char32_t, qsizetype>> EscapeBody(At at, qsizetype size, qsizetype from)
{
    if (from + 1 >= size || at(from) != '#' || at(from + 1) != 'x')
        return std::nullopt;
    char32_t value = 0;
    qsizetype i = from + 2;
    while (i < size && i - (from + 2) < 6 && IsHexDigit(at(i))) {
        const uint c = at(i);
        value = value * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
        ++i;
    }
    if (i == from + 2 || i >= size || at(i) != ';')
        return std::nullopt;
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return std::make_pair(value, i + 1);
}

QByteArray EscapeOf(char32_t ch)
{
    return "&#x" + QByteArray::number(uint(ch), 16).toUpper() + ';';
}

}  // namespace

Cp932Codec::Cp932Codec()
    : m_toCp932(std::make_unique<Converter>("CP932", "UTF-32LE")),
      m_fromCp932(std::make_unique<Converter>("UTF-16LE", "CP932"))
{
}

Cp932Codec::~Cp932Codec() = default;

const QByteArray* Cp932Codec::roundTrip(char32_t ch)
{
    auto known = m_known.constFind(ch);
    if (known == m_known.constEnd()) {
        std::optional<QByteArray> bytes;
        char encoded[8];
        const char* in = reinterpret_cast<const char*>(&ch);
        size_t inLeft = sizeof ch;
        char* out = encoded;
        size_t outLeft = sizeof encoded;
        m_toCp932->reset();
        if (m_toCp932->convert(in, inLeft, out, outLeft) && inLeft == 0) {
            char16_t back[2] = {};
            const char* in2 = encoded;
            size_t in2Left = size_t(out - encoded);
            char* out2 = reinterpret_cast<char*>(back);
            size_t out2Left = sizeof back;
            m_fromCp932->reset();
            if (m_fromCp932->convert(in2, in2Left, out2, out2Left) && in2Left == 0
                && out2Left == sizeof back - sizeof back[0] && back[0] == ch)
                bytes = QByteArray(encoded, qsizetype(out - encoded));
        }
        known = m_known.insert(ch, bytes);
    }
    return known->has_value() ? &**known : nullptr;
}

bool Cp932Codec::survives(char32_t ch)
{
    return roundTrip(ch) != nullptr;
}

bool Cp932Codec::isEscaped(char32_t ch)
{
    return ch == U'&' || !survives(ch);
}

bool Cp932Codec::startsEscape(const QList<uint>& text, qsizetype i)
{
    const auto body = EscapeBody([&](qsizetype k) { return text[k]; }, text.size(), i + 1);
    return body && isEscaped(body->first);
}

QByteArray Cp932Codec::encode(const QString& text, Unmappable unmappable)
{
    const QList<uint> codePoints = text.toUcs4();
    QByteArray out;
    out.reserve(text.size() * 2);
    if (unmappable == Unmappable::Escape) {
        for (qsizetype i = 0; i < codePoints.size(); ++i) {
            const char32_t ch = codePoints[i];
            if (ch == U'&') {
                out += startsEscape(codePoints, i) ? EscapeOf(ch) : QByteArray("&");
            } else if (const QByteArray* bytes = roundTrip(ch)) {
                out += *bytes;
            } else {
                out += EscapeOf(ch);
            }
        }
        return out;
    }
    // The system's plain conversion, one character that the code page lacks at a time as "?".
    const char* in = reinterpret_cast<const char*>(codePoints.constData());
    size_t left = size_t(codePoints.size()) * 4;
    m_toCp932->reset();
    char buffer[4096];
    while (left > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const bool ok = m_toCp932->convert(in, left, outPtr, outLeft);
        out.append(buffer, qsizetype(outPtr - buffer));
        if (!ok) {
            in += 4;
            left -= 4;
            out.append('?');
        }
    }
    return out;
}

QString Cp932Codec::decode(const char* bytes, qsizetype size, EscapedText escaped)
{
    // Every CP932 sequence, and every bad byte, gives one character of the Basic Multilingual
    // Plane: the text has at most as many UTF-16 units as the bytes.
    QString text(size, Qt::Uninitialized);
    char* const start = reinterpret_cast<char*>(text.data());
    char* out = start;
    size_t outLeft = size_t(size) * 2;
    const char* in = bytes;
    size_t inLeft = size_t(size);
    m_fromCp932->reset();
    while (!m_fromCp932->convert(in, inLeft, out, outLeft)) {
        // An invalid or cut-off sequence: keep going after its first byte.
        const char16_t replacement = 0xFFFD;
        std::memcpy(out, &replacement, 2);
        out += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    text.truncate(qsizetype(out - start) / 2);
    if (escaped == EscapedText::Unescape && text.contains(QLatin1String("&#x")))
        return unescape(text);
    return text;
}

QString Cp932Codec::unescape(const QString& text)
{
    QString result;
    result.reserve(text.size());
    qsizetype last = 0;
    qsizetype at = 0;
    while ((at = text.indexOf(QLatin1String("&#x"), at)) >= 0) {
        const auto body = EscapeBody([&](qsizetype k) { return uint(text[k].unicode()); }, text.size(), at + 1);
        // Only characters that the writer escapes are turned back; anything else is text as
        // typed, as in files written before "&" and the characters that change were escaped.
        if (!body || !isEscaped(body->first)) {
            ++at;
            continue;
        }
        result += QStringView(text).mid(last, at - last);
        const char32_t ch = body->first;
        if (QChar::requiresSurrogates(ch)) {
            result += QChar(QChar::highSurrogate(ch));
            result += QChar(QChar::lowSurrogate(ch));
        } else {
            result += QChar(char16_t(ch));
        }
        at = last = body->second;
    }
    result += QStringView(text).mid(last);
    return result;
}

QByteArray EncodeCp932(const QString& text, Unmappable unmappable)
{
    return Cp932Codec().encode(text, unmappable);
}

QString DecodeCp932(const QByteArray& bytes, EscapedText escaped)
{
    return Cp932Codec().decode(bytes.constData(), bytes.size(), escaped);
}

}  // namespace quenby
