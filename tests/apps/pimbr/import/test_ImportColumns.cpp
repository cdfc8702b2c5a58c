#include <QSet>
#include <gtest/gtest.h>

#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/ImportColumns.h"

namespace quenby::pimbr {
namespace {

using F = ImportField;

struct NameCase {
    const char* name;
    ImportField field;
};

// The headers of Japanese lists and of the contact exports people have, older and newer forms,
// with case, width and blanks as they come.
TEST(ImportColumnsTest, RecognisesCommonHeaders)
{
    const QList<NameCase> cases = {
        {"郵便番号", F::PostalCode}, {"〒", F::PostalCode}, {"住所", F::Address1}, {"住所１", F::Address1},
        {"住所2", F::Address2}, {" 住所 3 ", F::Address3}, {"氏名", F::FullName}, {"名前", F::FullName},
        {"姓", F::FamilyName}, {"名", F::GivenName}, {"敬称", F::Honorific1}, {"連名", F::Name2},
        {"連名敬称", F::Honorific2}, {"会社名", F::Company}, {"部署", F::Department}, {"都道府県", F::Region},
        {"市区町村", F::City}, {"番地", F::Street}, {"建物名", F::ExtendedAddress},
        {"Given Name", F::GivenName}, {"First Name", F::GivenName}, {"Family Name", F::FamilyName},
        {"Last Name", F::FamilyName}, {"Name", F::FullName}, {"Organization 1 - Name", F::Company},
        {"Organization Name", F::Company}, {"Organization 1 - Department", F::Department},
        {"Organization Department", F::Department}, {"Address 1 - Postal Code", F::PostalCode},
        {"Address 1 - Region", F::Region}, {"Address 1 - City", F::City}, {"Address 1 - Street", F::Street},
        {"Address 1 - Extended Address", F::ExtendedAddress}, {"address 1 - postal code", F::PostalCode},
        {"ADDRESS1-POSTALCODE", F::PostalCode}, {"Ｆｉｒｓｔ　Ｎａｍｅ", F::GivenName}, {"Home Address", F::Street},
        {"Home Street", F::Street}, {"Home City", F::City}, {"Home State", F::Region},
        {"Home Postal Code", F::PostalCode}, {"Home ZipCode", F::PostalCode}, {"Company", F::Company},
        {"Address 2 - Postal Code", F::Ignore}, {"Address 2 - Street", F::Ignore}, {"Business Street", F::Ignore},
        {"E-mail 1 - Value", F::Ignore}, {"Address 1 - Formatted", F::Ignore}, {"備考", F::Ignore}, {"", F::Ignore},
    };
    for (const NameCase& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(recogniseColumns({name}), QList<ImportField>({c.field})) << c.name;
    }
}

// A field goes to its first column; a later column of the same meaning is left out, so the
// display name of a mail program does not overwrite the name.
TEST(ImportColumnsTest, GivesEachFieldToItsFirstColumn)
{
    const QStringList header = {QStringLiteral("Name"), QStringLiteral("Display Name"), QStringLiteral("郵便番号"),
                                QStringLiteral("Postal Code"), QStringLiteral("Last Name")};
    EXPECT_EQ(recogniseColumns(header),
              QList<ImportField>({F::FullName, F::Ignore, F::PostalCode, F::Ignore, F::FamilyName}));
}

// The fixed columns of a vCard table map to the fields their properties hold.
TEST(ImportColumnsTest, KnowsTheVCardColumns)
{
    EXPECT_EQ(recogniseColumns(vCardColumns()),
              QList<ImportField>({F::FullName, F::FamilyName, F::GivenName, F::PostalCode, F::Region, F::City, F::Street,
                                  F::ExtendedAddress, F::Company, F::Department}));
}

// The dialog offers every field once, "do not import" first, each under a caption of its own.
TEST(ImportColumnsTest, EveryFieldHasItsOwnCaption)
{
    const QList<ImportField> fields = allFields();
    EXPECT_EQ(fields.first(), F::Ignore);
    EXPECT_EQ(fieldCaption(F::Ignore), QStringLiteral("(取り込まない)"));
    QSet<QString> captions;
    for (const ImportField field : fields) {
        EXPECT_FALSE(fieldCaption(field).isEmpty());
        captions.insert(fieldCaption(field));
    }
    EXPECT_EQ(captions.size(), fields.size());
    EXPECT_EQ(QSet<ImportField>(fields.begin(), fields.end()).size(), fields.size());
    EXPECT_TRUE(fields.contains(F::Department));
}

}  // namespace
}  // namespace quenby::pimbr
