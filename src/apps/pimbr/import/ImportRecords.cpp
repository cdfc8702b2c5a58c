#include "apps/pimbr/import/ImportRecords.h"

#include <QHash>

#include "apps/pimbr/import/CellText.h"
#include "base/HalfWidth.h"

namespace quenby::pimbr {

namespace {

// Longer than any postal address line or name, and long enough for a company and department
// on one line; a longer value is a column mapped wrongly (a note, a photo) rather than an
// address.
constexpr qsizetype kMaxValueLength = 100;

const QString kIdeographicSpace = QStringLiteral("\u3000");

// A cell as a record value: a spreadsheet's guard quote taken off, line breaks and tabs (a
// record holds one value a line) made blanks, blanks at either end removed.
QString Clean(const QString& cell)
{
    QString value = UnguardedCell(cell);
    for (QChar& ch : value) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = QLatin1Char(' ');
    }
    return value.trimmed();
}

// Parts joined in Japanese order: no blank between Japanese words, one between two Latin ones
// ("Minato-ku" "Tokyo").
QString JoinAddress(const QStringList& parts)
{
    QString joined;
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        if (!joined.isEmpty() && joined.back().unicode() < 0x80 && part.front().unicode() < 0x80)
            joined += QLatin1Char(' ');
        joined += part;
    }
    return joined;
}

QString JoinWith(const QStringList& parts, const QString& separator)
{
    QStringList present;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            present.append(part);
    }
    return present.join(separator);
}

// Seven digits, in any width, with or without "〒" and a hyphen, become "123-4567"; anything
// else (an old five-digit code, a foreign one) stays as it was typed.
QString PostalCode(const QString& value)
{
    QString digits;
    for (const QChar ch : ToHalfWidth(value)) {
        if (ch.isDigit() && ch.unicode() < 0x80)
            digits += ch;
        else if (!(ch.isSpace() || ch == QChar(u'〒') || ch == QLatin1Char('-') || ch == QChar(u'ー')
                   || ch == QChar(u'―') || ch == QChar(u'‐') || ch == QChar(u'−')))
            return value;
    }
    return digits.size() == 7 ? digits.left(3) + QLatin1Char('-') + digits.mid(3) : value;
}

// An honorific cell: empty is the usual "様", "なし" or "-" is none.
QString Honorific(const QString& value)
{
    if (value.isEmpty())
        return AddressRecord::kDefaultHonorific;
    if (value == QStringLiteral("なし") || value == QStringLiteral("無し") || value == AddressRecord::kNoHonorific)
        return QString();
    return value;
}

}  // namespace

ImportResult toRecords(const AddressTable& table, const QList<ImportField>& mapping)
{
    ImportResult result;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows.at(r);
        const int line = r < table.lines.size() ? table.lines.at(r) : int(r) + 2;
        // The row's values by field; two columns given one field are joined with a blank.
        QHash<ImportField, QString> cell;
        std::optional<QString> tooLong;
        for (qsizetype c = 0; c < row.size() && c < mapping.size(); ++c) {
            const ImportField field = mapping.at(c);
            const QString value = Clean(row.at(c));
            if (field == ImportField::Ignore || value.isEmpty())
                continue;
            if (value.size() > kMaxValueLength && !tooLong)
                tooLong = c < table.header.size() ? table.header.at(c) : fieldCaption(field);
            QString& into = cell[field];
            into = into.isEmpty() ? value : into + QLatin1Char(' ') + value;
        }
        if (tooLong) {
            result.problems.append({line, QStringLiteral("「%1」の値が長すぎます (%2 文字まで)。").arg(*tooLong).arg(kMaxValueLength)});
            continue;
        }

        AddressRecord record;
        record.values[0] = PostalCode(cell.value(ImportField::PostalCode));
        record.values[1] = JoinAddress({cell.value(ImportField::Region), cell.value(ImportField::City),
                                        cell.value(ImportField::Street), cell.value(ImportField::Address1)});
        record.values[2] = JoinAddress({cell.value(ImportField::ExtendedAddress), cell.value(ImportField::Address2)});
        // A company and its department go on the third line, where a Japanese address puts them.
        record.values[3] = JoinWith({cell.value(ImportField::Address3), cell.value(ImportField::Company),
                                     cell.value(ImportField::Department)}, kIdeographicSpace);
        const QString familyGiven = JoinWith({cell.value(ImportField::FamilyName), cell.value(ImportField::GivenName)}, kIdeographicSpace);
        // Family and given name when the row has them: a full-name column of a web-mail export
        // often holds the given name first.
        record.values[4] = familyGiven.isEmpty() ? cell.value(ImportField::FullName) : familyGiven;
        record.values[5] = cell.value(ImportField::Name2);
        record.honorifics[0] = Honorific(cell.value(ImportField::Honorific1));
        record.honorifics[1] = Honorific(cell.value(ImportField::Honorific2));

        const bool hasAddress = !record.values[1].isEmpty() || !record.values[2].isEmpty();
        const bool hasName = !record.values[4].isEmpty() || !record.values[5].isEmpty();
        if (!hasAddress && !hasName) {
            result.problems.append({line, QStringLiteral("氏名も住所もありません。")});
            continue;
        }
        std::optional<QString> joinedTooLong;
        for (int v = 1; v < AddressRecord::kAddresseeValues && !joinedTooLong; ++v) {
            if (record.values[v].size() > kMaxValueLength)
                joinedTooLong = v < 4 ? QStringLiteral("住所%1").arg(v) : v == 4 ? QStringLiteral("氏名") : QStringLiteral("連名");
        }
        if (joinedTooLong) {
            result.problems.append({line, QStringLiteral("組み合わせた%1が長すぎます (%2 文字まで)。").arg(*joinedTooLong).arg(kMaxValueLength)});
            continue;
        }
        result.records.append(record);
    }
    return result;
}

}  // namespace quenby::pimbr
