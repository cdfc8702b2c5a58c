#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quenby::pimbr {

// What an import file holds, as texts, before any column is given a meaning: the header, the
// data rows and where each row starts in the file, for the preview and for row problems.
struct AddressTable {
    QStringList header;       // the column names (a vCard file gets fixed column names)
    QList<QStringList> rows;  // the data rows, each as long as the header (padded or cut)
    QList<int> lines;         // the 1-based line of the file where each row starts
    QString encoding;         // "UTF-8", "UTF-8 (BOM)", "CP932": shown in the import dialog
};

// A file read, or why it could not be: the error names the file and the line, in Japanese.
struct TableRead {
    AddressTable table;
    std::optional<QString> error;
};

// Comma- or tab-separated text with a header row, quoted fields (doubled quotes, line breaks
// inside quotes), CR LF or LF, in UTF-8 with or without BOM or in CP932.
TableRead readCsv(const QByteArray& bytes, const QString& fileName);
// vCard 3.0 and 4.0, one or many cards, as a table with the columns of vCardColumns().
TableRead readVCards(const QByteArray& bytes, const QString& fileName);
// A ".vcf" or ".vcard" file, or one that begins with "BEGIN:VCARD", as vCards; else CSV.
TableRead readAddressFile(const QString& path);

// The fixed column names of a table read from vCards, which recogniseColumns() knows.
QStringList vCardColumns();

}  // namespace quenby::pimbr
