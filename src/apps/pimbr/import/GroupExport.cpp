#include "apps/pimbr/import/GroupExport.h"

#include <QStringList>

#include "apps/pimbr/import/CellText.h"

namespace quenby::pimbr {

namespace {

// A field as RFC 4180 writes it: quoted, with its quotes doubled, when it holds a separator,
// a quote, a line break or blanks at an end that a reader could trim.
QString CsvField(const QString& value)
{
    const QString cell = GuardedCell(value);
    const bool quote = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n'))
                       || cell.contains(QLatin1Char('\r')) || cell.contains(QLatin1Char('\t')) || cell != cell.trimmed();
    if (!quote)
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// What the import reads as the record's honorific again: none is "なし", since an empty cell
// reads as the usual "様".
QString HonorificCell(const QString& honorific)
{
    return honorific.isEmpty() ? QStringLiteral("なし") : honorific;
}

}  // namespace

QByteArray exportCsv(const QList<AddressRecord>& records)
{
    // The byte order mark makes spreadsheets read the file as UTF-8 rather than as CP932.
    QString text = QStringLiteral("\uFEFF郵便番号,住所1,住所2,住所3,氏名,連名,敬称,連名敬称\r\n");
    for (const AddressRecord& record : records) {
        QStringList fields;
        for (int v = 0; v < AddressRecord::kAddresseeValues; ++v)
            fields.append(CsvField(record.values[v]));
        fields.append(CsvField(HonorificCell(record.honorifics[0])));
        fields.append(CsvField(HonorificCell(record.honorifics[1])));
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

}  // namespace quenby::pimbr
