#include "base/Cp932.h"

#include <QRegularExpression>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace quenby {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at an input sequence it cannot take.
    bool convert(const char*& in, size_t& inLeft, QByteArray& out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t r = iconv(m_cd, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, int(outPtr - buffer));
            if (r == size_t(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

bool EncodableInCp932(char32_t codePoint)
{
    Converter toCp932("CP932", "UTF-32LE");
    const char32_t one[1] = {codePoint};
    const char* in = reinterpret_cast<const char*>(one);
    size_t left = sizeof one;
    QByteArray out;
    return toCp932.convert(in, left, out);
}

}  // namespace

QByteArray EncodeCp932(const QString& text, Unmappable unmappable)
{
    Converter toCp932("CP932", "UTF-32LE");
    QByteArray out;
    const QList<uint> codePoints = text.toUcs4();
    const char* in = reinterpret_cast<const char*>(codePoints.constData());
    size_t left = size_t(codePoints.size()) * 4;
    while (!toCp932.convert(in, left, out)) {
        // Step over the one character the code page lacks and write its stand-in.
        const char32_t cp = *reinterpret_cast<const char32_t*>(in);
        in += 4;
        left -= 4;
        if (unmappable == Unmappable::Escape)
            out.append(QStringLiteral("&#x%1;").arg(QString::number(uint(cp), 16).toUpper()).toLatin1());
        else
            out.append('?');
    }
    return out;
}

QString DecodeCp932(const QByteArray& bytes, EscapedText escaped)
{
    Converter fromCp932("UTF-8", "CP932");
    QByteArray utf8;
    const char* in = bytes.constData();
    size_t left = size_t(bytes.size());
    while (!fromCp932.convert(in, left, utf8)) {
        // An invalid or cut-off sequence: keep going after its first byte.
        utf8.append("\xEF\xBF\xBD");
        ++in;
        --left;
    }
    QString text = QString::fromUtf8(utf8);
    if (escaped == EscapedText::Unescape && text.contains(QLatin1String("&#x"))) {
        // Only characters the code page cannot hold were escaped; anything else is literal text.
        static const QRegularExpression escape(QStringLiteral("&#x([0-9A-F]{1,6});"));
        QString result;
        qsizetype last = 0;
        auto it = escape.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            bool ok = false;
            const uint cp = match.captured(1).toUInt(&ok, 16);
            if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || EncodableInCp932(cp))
                continue;
            result += QStringView(text).mid(last, match.capturedStart() - last);
            const char32_t one = cp;
            result += QString::fromUcs4(&one, 1);
            last = match.capturedEnd();
        }
        result += QStringView(text).mid(last);
        text = result;
    }
    return text;
}

}  // namespace quenby
