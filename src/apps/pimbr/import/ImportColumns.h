#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quenby::pimbr {

// What a column of an import file is taken as.
enum class ImportField {
    Ignore,
    PostalCode,
    Address1,
    Address2,
    Address3,
    Region,           // the prefecture
    City,             // the city, ward, town or village
    Street,           // the rest of the address up to the building
    ExtendedAddress,  // the building, room
    FullName,
    FamilyName,
    GivenName,
    Name2,        // the second addressee (連名)
    Honorific1,   // empty cell: "様"; "なし" or "-": none
    Honorific2,
    Company,
    Department,
};

// The field of each column, by its name; columns of later address blocks and names nobody
// knows are Ignore. A field is given to its first column only.
QList<ImportField> recogniseColumns(const QStringList& header);
// The field's Japanese caption for the import dialog's column choices.
QString fieldCaption(ImportField field);
// Every field in the order the dialog offers them, Ignore first.
QList<ImportField> allFields();

}  // namespace quenby::pimbr
