#include "apps/pimbr/import/ImportText.h"

#include <QFileInfo>
#include <QStringDecoder>

#include "base/Cp932.h"

namespace quenby::pimbr {

namespace {

// The 1-based line of a position: the line feeds before it, or carriage returns in a file
// without line feeds.
int LineAt(const QString& text, qsizetype position)
{
    const QStringView before = QStringView(text).left(position);
    const QChar end = text.contains(QLatin1Char('\n')) ? QLatin1Char('\n') : QLatin1Char('\r');
    return int(before.count(end)) + 1;
}

// A character no text file holds: a NUL, a control other than tab, line feed, form feed and
// carriage return, or a byte the chosen encoding could not read.
bool IsBinary(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f')
        return false;
    return u < 0x20 || u == 0x7F || u == 0xFFFD;
}

}  // namespace

QString LineError(const QString& fileName, int line, const QString& reason)
{
    return QStringLiteral("%1 の %2 行目: %3").arg(QFileInfo(fileName).fileName()).arg(line).arg(reason);
}

DecodedText DecodeImportText(const QByteArray& bytes, const QString& fileName)
{
    DecodedText decoded;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        decoded.error = LineError(fileName, 1, QStringLiteral("UTF-16 のファイルは読めません。UTF-8 か Shift_JIS (CP932) で保存してください。"));
        return decoded;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        decoded.encoding = QStringLiteral("UTF-8 (BOM)");
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        decoded.text = utf8.decode(QByteArrayView(bytes).sliced(3));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        decoded.text = utf8.decode(bytes);
        decoded.encoding = QStringLiteral("UTF-8");
        if (utf8.hasError()) {
            decoded.text = DecodeCp932(bytes);
            decoded.encoding = QStringLiteral("CP932");
        }
    }
    // A U+FFFD that UTF-8 spelt out is text; one that stands for an unreadable byte is not.
    const bool replacementIsText = decoded.encoding != QStringLiteral("CP932")
                                   && bytes.contains("\xEF\xBF\xBD");
    for (qsizetype i = 0; i < decoded.text.size(); ++i) {
        const QChar ch = decoded.text.at(i);
        if (IsBinary(ch) && !(replacementIsText && ch.unicode() == 0xFFFD)) {
            decoded.error = LineError(fileName, LineAt(decoded.text, i),
                                      QStringLiteral("文字ではないバイトがあります。テキストのファイルではないか、文字コードが UTF-8 でも Shift_JIS (CP932) でもありません。"));
            decoded.text.clear();
            return decoded;
        }
    }
    return decoded;
}

}  // namespace quenby::pimbr
