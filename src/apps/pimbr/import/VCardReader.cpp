#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/ImportText.h"

#include <QStringDecoder>
#include <cctype>

#include "base/Cp932.h"

namespace quenby::pimbr {

namespace {

// The columns of a card, in the order of vCardColumns().
enum Column { FullName, Family, Given, PostalCode, Region, City, Street, Extended, Company, Unit, ColumnCount };

// One logical line of a card: the physical lines it was folded over are joined again.
struct ContentLine {
    int line = 0;
    QString text;
};

// A line that begins with a blank continues the one before (RFC 6350 3.2, RFC 2426 2.6); a
// quoted-printable value ending in "=" continues on the next line (vCard 2.1, still written by
// phones).
QList<ContentLine> Unfold(const QString& text)
{
    QList<ContentLine> lines;
    int number = 0;
    bool softBreak = false;
    for (QStringView physical : QStringView(text).tokenize(QLatin1Char('\n'))) {
        ++number;
        if (physical.endsWith(QLatin1Char('\r')))
            physical.chop(1);
        const bool folded = !physical.isEmpty()
                            && (physical.front() == QLatin1Char(' ') || physical.front() == QLatin1Char('\t'));
        if (!lines.isEmpty() && (folded || softBreak)) {
            QString& last = lines.last().text;
            if (softBreak)
                last.chop(1);
            last += folded && !softBreak ? physical.mid(1) : physical;
        } else {
            lines.append({number, physical.toString()});
        }
        const QString& last = lines.last().text;
        softBreak = last.endsWith(QLatin1Char('=')) && last.section(QLatin1Char(':'), 0, 0)
                                                           .contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
    }
    return lines;
}

// The value's components split at ";" that no backslash escapes, each unescaped.
QStringList Components(const QString& value)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar escaped = value.at(++i);
            parts.last() += (escaped == QLatin1Char('n') || escaped == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : escaped;
        } else if (ch == QLatin1Char(';')) {
            parts.append(QString());
        } else {
            parts.last() += ch;
        }
    }
    return parts;
}

// The bytes a quoted-printable value stands for; "=" not followed by two hex digits is kept.
QByteArray QuotedPrintable(const QString& value)
{
    const QByteArray in = value.toLatin1();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '=' && i + 2 < in.size() && std::isxdigit(uchar(in.at(i + 1))) && std::isxdigit(uchar(in.at(i + 2)))) {
            out.append(char(QByteArray::fromHex(in.mid(i + 1, 2)).at(0)));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return out;
}

bool IsAscii(const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() > 0x7E)
            return false;
    }
    return true;
}

struct Property {
    QString name;  // upper case, without a group ("item1.ADR" is "ADR")
    QString value;
};

// Splits "group.NAME;PARAM=x:VALUE", decoding a quoted-printable value in its charset. False
// when the line has no ":".
bool ParseProperty(const QString& text, Property& property)
{
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size() && colon < 0; ++i) {
        if (text.at(i) == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && text.at(i) == QLatin1Char(':'))
            colon = i;
    }
    if (colon < 0)
        return false;
    const QStringList head = text.left(colon).split(QLatin1Char(';'));
    property.name = head.first().section(QLatin1Char('.'), -1).trimmed().toUpper();
    property.value = text.mid(colon + 1);
    bool quotedPrintable = false;
    QString charset;
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QString param = head.at(i).trimmed().toUpper();
        if (param == QLatin1String("QUOTED-PRINTABLE") || param == QLatin1String("ENCODING=QUOTED-PRINTABLE"))
            quotedPrintable = true;
        else if (param.startsWith(QLatin1String("CHARSET=")))
            charset = param.mid(8);
    }
    // A value already outside ASCII was written as text whatever its parameters say.
    if (quotedPrintable && IsAscii(property.value)) {
        const QByteArray bytes = QuotedPrintable(property.value);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const bool cp932 = charset == QLatin1String("SHIFT_JIS") || charset == QLatin1String("CP932")
                           || charset == QLatin1String("WINDOWS-31J") || charset == QLatin1String("SJIS");
        property.value = cp932 ? DecodeCp932(bytes) : QString(utf8.decode(bytes));
        if (!cp932 && utf8.hasError())
            property.value = DecodeCp932(bytes);
    }
    return true;
}

QString Part(const QStringList& parts, int index)
{
    return index < parts.size() ? parts.at(index).trimmed() : QString();
}

}  // namespace

QStringList vCardColumns()
{
    return {QStringLiteral("FN"),           QStringLiteral("N 姓"),        QStringLiteral("N 名"),
            QStringLiteral("ADR 郵便番号"), QStringLiteral("ADR 都道府県"), QStringLiteral("ADR 市区町村"),
            QStringLiteral("ADR 番地"),     QStringLiteral("ADR 建物"),     QStringLiteral("ORG 会社名"),
            QStringLiteral("ORG 部署")};
}

TableRead readVCards(const QByteArray& bytes, const QString& fileName)
{
    TableRead read;
    DecodedText decoded = DecodeImportText(bytes, fileName);
    if (decoded.error) {
        read.error = decoded.error;
        return read;
    }
    read.table.encoding = decoded.encoding;
    read.table.header = vCardColumns();
    const auto fail = [&](int line, const QString& reason) {
        read.error = LineError(fileName, line, reason);
        read.table.rows.clear();
        read.table.lines.clear();
        return read;
    };

    QStringList row;
    int begin = 0;  // the line of the open card's BEGIN, 0 outside a card
    bool haveAddress = false;
    for (const ContentLine& line : Unfold(decoded.text)) {
        if (line.text.trimmed().isEmpty())
            continue;
        Property property;
        if (!ParseProperty(line.text, property)) {
            if (begin == 0)
                continue;  // text between cards belongs to no card
            return fail(line.line, QStringLiteral("vCard の行に「:」がありません。"));
        }
        const QString value = property.value.trimmed().toUpper();
        if (property.name == QLatin1String("BEGIN") && value == QLatin1String("VCARD")) {
            if (begin != 0)
                return fail(line.line, QStringLiteral("前の vCard が END:VCARD で終わらないうちに次の BEGIN:VCARD があります。"));
            begin = line.line;
            row = QStringList(ColumnCount);
            haveAddress = false;
        } else if (begin == 0) {
            continue;
        } else if (property.name == QLatin1String("END") && value == QLatin1String("VCARD")) {
            read.table.rows.append(row);
            read.table.lines.append(begin);
            begin = 0;
        } else if (property.name == QLatin1String("FN")) {
            row[FullName] = Components(property.value).join(QLatin1Char(';')).trimmed();
        } else if (property.name == QLatin1String("N")) {
            const QStringList parts = Components(property.value);
            row[Family] = Part(parts, 0);
            row[Given] = Part(parts, 1);
        } else if (property.name == QLatin1String("ADR") && !haveAddress) {
            // Only the card's first address: the one a card lists first is the one people use.
            const QStringList parts = Components(property.value);
            haveAddress = true;
            row[PostalCode] = Part(parts, 5);
            row[Region] = Part(parts, 4);
            row[City] = Part(parts, 3);
            row[Street] = Part(parts, 2);
            row[Extended] = Part(parts, 1);
            if (!Part(parts, 0).isEmpty())  // a post office box has no street of its own
                row[Street] = (row[Street] + QLatin1Char(' ') + Part(parts, 0)).trimmed();
        } else if (property.name == QLatin1String("ORG")) {
            const QStringList parts = Components(property.value);
            row[Company] = Part(parts, 0);
            row[Unit] = parts.mid(1).join(QLatin1Char(' ')).trimmed();
        }
    }
    if (begin != 0)
        return fail(begin, QStringLiteral("BEGIN:VCARD で始まる vCard が END:VCARD で終わらないままファイルが終わっています。"));
    if (read.table.rows.isEmpty())
        return fail(1, QStringLiteral("vCard (BEGIN:VCARD で始まる行) がありません。"));
    return read;
}

}  // namespace quenby::pimbr
