/*
 * Maps an import file's header names to address-record fields, and supplies the dialog's captions
 * and field order. Key() reduces each header name and each known spelling to one normalised form.
 * The spellings are gathered into a hash that is built on the first lookup, so names that differ
 * only in case, width, blanks or joining punctuation find the same entry. recogniseColumns() looks
 * up each header name in that hash, and a field goes to the first column that claims it.
 * fieldCaption() and allFields() are plain lookups over the enum.
 */
#include "apps/pimbr/import/ImportColumns.h"

#include <QHash>

#include "base/HalfWidth.h"

namespace quenby::pimbr {

namespace {

using namespace Qt::StringLiterals;

// A column name with case, width, blanks and the punctuation exports put between words taken
// away: "Address 1 - Postal Code" is "address1postalcode", "住所１" is "住所1".
QString Key(const QString& name)
{
    QString key;
    // Width is removed before case folding, so full-width Latin letters fold like half-width ones:
    // "ＺＩＰ" and "zip" both give "zip".
    for (const QChar ch : ToHalfWidth(name).toCaseFolded()) {
        // Only these marks are dropped. Other punctuation stays, so "Zip (Home)" keys as
        // "zip(home)" and matches no spelling.
        if (!ch.isSpace() && ch != QLatin1Char('-') && ch != QLatin1Char('_') && ch != QLatin1Char('.')
            && ch != QChar(u'・') && ch != QLatin1Char('"'))
            key += ch;
    }
    return key;
}

// The names people's address lists use: the Japanese headers of spreadsheets and postcard
// programs, the contact exports of web mail (both the older "Given Name", "Organization 1 -
// Name" and the newer "First Name", "Organization Name" forms), of mail programs ("Home ...")
// and of this address book's own export. Only the first address block ("Address 1", "Home")
// is taken; the others stay ignored.
const QHash<QString, ImportField>& KnownNames()
{
    // The lambda runs once, on the first call; every later call returns the same hash.
    static const QHash<QString, ImportField> names = [] {
        const QList<std::pair<ImportField, QStringList>> table = {
            {ImportField::PostalCode,
             {u"郵便番号"_s, u"〒"_s, u"郵便"_s, u"自宅郵便番号"_s, u"住所郵便番号"_s, u"Postal Code"_s,
              u"Postcode"_s, u"Zip"_s, u"Zip Code"_s, u"Address 1 - Postal Code"_s, u"Home Postal Code"_s,
              u"Home ZipCode"_s, u"Home Zip"_s, u"ADR 郵便番号"_s}},
            {ImportField::Address1, {u"住所"_s, u"住所1"_s, u"自宅住所"_s, u"自宅住所1"_s, u"Address"_s, u"Address 1"_s}},
            {ImportField::Address2, {u"住所2"_s, u"自宅住所2"_s, u"Address 2"_s}},
            {ImportField::Address3, {u"住所3"_s, u"自宅住所3"_s, u"Address 3"_s}},
            {ImportField::Region,
             {u"都道府県"_s, u"県"_s, u"Region"_s, u"State"_s, u"Prefecture"_s, u"Address 1 - Region"_s,
              u"Home State"_s, u"ADR 都道府県"_s}},
            {ImportField::City,
             {u"市区町村"_s, u"市町村"_s, u"City"_s, u"Address 1 - City"_s, u"Home City"_s, u"ADR 市区町村"_s}},
            {ImportField::Street,
             {u"番地"_s, u"町域番地"_s, u"町名番地"_s, u"Street"_s, u"Address 1 - Street"_s, u"Home Street"_s,
              u"Home Address"_s, u"ADR 番地"_s}},
            {ImportField::ExtendedAddress,
             {u"建物"_s, u"建物名"_s, u"マンション名"_s, u"Address 1 - Extended Address"_s, u"Extended Address"_s,
              u"Home Street 2"_s, u"Home Address 2"_s, u"ADR 建物"_s}},
            {ImportField::FullName,
             {u"氏名"_s, u"名前"_s, u"宛名"_s, u"フルネーム"_s, u"Name"_s, u"Full Name"_s, u"Display Name"_s,
              u"FN"_s}},
            {ImportField::FamilyName,
             {u"姓"_s, u"苗字"_s, u"名字"_s, u"Family Name"_s, u"Last Name"_s, u"Surname"_s, u"N 姓"_s}},
            {ImportField::GivenName, {u"名"_s, u"Given Name"_s, u"First Name"_s, u"N 名"_s}},
            {ImportField::Name2, {u"連名"_s, u"連名1"_s, u"氏名2"_s, u"名前2"_s}},
            {ImportField::Honorific1, {u"敬称"_s, u"敬称1"_s}},
            {ImportField::Honorific2, {u"連名敬称"_s, u"連名の敬称"_s, u"連名敬称1"_s, u"敬称2"_s}},
            {ImportField::Company,
             {u"会社名"_s, u"会社"_s, u"勤務先"_s, u"勤務先名"_s, u"Company"_s, u"Organization"_s,
              u"Organization Name"_s, u"Organization 1 - Name"_s, u"ORG 会社名"_s}},
            {ImportField::Department,
             {u"部署"_s, u"部署名"_s, u"所属"_s, u"Department"_s, u"Organization Department"_s,
              u"Organization 1 - Department"_s, u"ORG 部署"_s}},
        };
        QHash<QString, ImportField> byKey;
        // Each spelling is inserted under its key, and QHash::insert replaces an earlier entry
        // with the same key. Two spellings that normalise alike must therefore name the same
        // field, or the later one wins silently.
        for (const auto& [field, spellings] : table) {
            for (const QString& spelling : spellings)
                byKey.insert(Key(spelling), field);
        }
        return byKey;
    }();
    return names;
}

}  // namespace

QList<ImportField> recogniseColumns(const QStringList& header)
{
    QList<ImportField> fields;
    QList<ImportField> taken;
    for (const QString& name : header) {
        // A name with no known key is Ignore. So are the later address blocks, because "Address 2
        // - Street" keys as "address2street", which is not in the table.
        ImportField field = KnownNames().value(Key(name), ImportField::Ignore);
        // Example: the header {"姓", "Last Name", "名"} gives FamilyName, then Ignore (FamilyName is
        // already taken), then GivenName. Ignore itself is never added to taken, so any number of
        // columns can be Ignore.
        if (taken.contains(field))
            field = ImportField::Ignore;
        else if (field != ImportField::Ignore)
            taken.append(field);
        // The result has one entry per header name, in header order, and toRecords() reads it as
        // the column-to-field mapping.
        fields.append(field);
    }
    return fields;
}

QString fieldCaption(ImportField field)
{
    // The switch names every enumerator, so only a value outside the enum reaches the empty string
    // below it.
    switch (field) {
    case ImportField::Ignore: return QStringLiteral("(取り込まない)");
    case ImportField::PostalCode: return QStringLiteral("郵便番号");
    case ImportField::Address1: return QStringLiteral("住所1");
    case ImportField::Address2: return QStringLiteral("住所2");
    case ImportField::Address3: return QStringLiteral("住所3");
    case ImportField::Region: return QStringLiteral("都道府県");
    case ImportField::City: return QStringLiteral("市区町村");
    case ImportField::Street: return QStringLiteral("番地");
    case ImportField::ExtendedAddress: return QStringLiteral("建物名");
    case ImportField::FullName: return QStringLiteral("氏名");
    case ImportField::FamilyName: return QStringLiteral("姓");
    case ImportField::GivenName: return QStringLiteral("名");
    case ImportField::Name2: return QStringLiteral("連名");
    case ImportField::Honorific1: return QStringLiteral("敬称");
    case ImportField::Honorific2: return QStringLiteral("連名の敬称");
    case ImportField::Company: return QStringLiteral("会社名");
    case ImportField::Department: return QStringLiteral("部署");
    }
    return QString();
}

QList<ImportField> allFields()
{
    // The dialog shows fields in this order, which follows the enum's declaration. A new field has
    // to be added here, in fieldCaption(), and in KnownNames() if it is to be recognised.
    return {ImportField::Ignore,     ImportField::PostalCode, ImportField::Address1,        ImportField::Address2,
            ImportField::Address3,   ImportField::Region,     ImportField::City,            ImportField::Street,
            ImportField::ExtendedAddress, ImportField::FullName, ImportField::FamilyName, ImportField::GivenName,
            ImportField::Name2,      ImportField::Honorific1, ImportField::Honorific2,      ImportField::Company,
            ImportField::Department};
}

}  // namespace quenby::pimbr
