/*
 * Checks toRecords, which maps each row of an AddressTable through one ImportField per column into
 * an AddressRecord, or lists the row as a problem with its source line and a reason. Tables are
 * built directly by Table, so no file is read. Take runs a single row and fails the test if any
 * problem comes back. The cases cover postal codes, address parts in Japanese order, names,
 * honorifics, blanks, removal of the spreadsheet guard and the 100-character limits.
 */
#include <gtest/gtest.h>

#include "apps/pimbr/import/ImportRecords.h"

namespace quenby::pimbr {
namespace {

using F = ImportField;

AddressTable Table(const QList<QStringList>& rows)
{
    AddressTable table;
    table.rows = rows;
    for (qsizetype r = 0; r < rows.size(); ++r)
        table.lines.append(int(r) * 3 + 2);
    return table;
}

// One row under one mapping, taken as a record.
AddressRecord Take(const QList<ImportField>& mapping, const QStringList& row)
{
    const ImportResult result = toRecords(Table({row}), mapping);
    EXPECT_TRUE(result.problems.isEmpty()) << (result.problems.isEmpty() ? "" : result.problems.first().reason.toStdString());
    // value(0) returns a default record when nothing was taken, so a refused row shows up as empty
    // values rather than an out-of-range access.
    return result.records.value(0);
}

// Postal codes of seven digits in any width and form become "123-4567"; others stay as typed.
TEST(ImportRecordsTest, NormalisesPostalCodes)
{
    // Seven digits are recognised after the 〒 mark, blanks and full-width or long-dash forms are
    // dropped, and the result is written as 3-4. Six or eight digits, or letters, are kept exactly
    // as typed.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("1234567"), QStringLiteral("123-4567")},
        {QStringLiteral("123-4567"), QStringLiteral("123-4567")},
        {QStringLiteral("〒１２３－４５６７"), QStringLiteral("123-4567")},
        {QStringLiteral("〒 123ー4567"), QStringLiteral("123-4567")},
        {QStringLiteral(" 060 0001 "), QStringLiteral("060-0001")},
        {QStringLiteral("123-45"), QStringLiteral("123-45")},
        {QStringLiteral("12345678"), QStringLiteral("12345678")},
        {QStringLiteral("SW1A 1AA"), QStringLiteral("SW1A 1AA")},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(Take({F::PostalCode, F::FullName}, {typed, QStringLiteral("某")}).values[0], stored) << typed.toStdString();
}

struct RowCase {
    const char* what;
    QList<ImportField> mapping;
    QStringList row;
    QStringList values;  // postal code, address 1 to 3, name 1, name 2
    // Both honorifics default to 様 for cases that have no honorific column.
    QString honorific1 = QStringLiteral("様");
    QString honorific2 = QStringLiteral("様");
};

// Address parts in Japanese order, names family first, company on the third line, honorifics.
TEST(ImportRecordsTest, PutsFieldsInTheirPlace)
{
    // Traced examples: Latin street and city are joined as "Minato-ku 1-2 Shiba", with the city
    // first and a blank between. Family and given names build name 1 even when a full-name column
    // comes first. In the honorific columns, "なし" and "-" give none while an empty cell gives 様.
    // Two Address1 columns are joined with a blank, and the fifth cell, beyond the mapping, is
    // dropped. The leading apostrophe is removed before "=" but kept before ordinary text.
    const QList<RowCase> cases = {
        {"parts joined",
         {F::Region, F::City, F::Street, F::ExtendedAddress, F::FamilyName, F::GivenName},
         {"東京都", "港区", "芝公園4-2-8", "201号", "山田", "太郎"},
         {"", "東京都港区芝公園4-2-8", "201号", "", "山田\u3000太郎", ""}},
        {"Latin parts keep a blank between them, still in Japanese order",
         {F::Street, F::City, F::FullName},
         {"1-2 Shiba", "Minato-ku", "Taro Yamada"},
         {"", "Minato-ku 1-2 Shiba", "", "", "Taro Yamada", ""}},
        {"address lines as they are, company after address 3",
         {F::Address1, F::Address2, F::Address3, F::Company, F::Department, F::FullName},
         {"大阪府大阪市北区梅田1-1", "梅田ビル, 3階", "気付", "東和商事", "営業部", "佐藤 花子"},
         {"", "大阪府大阪市北区梅田1-1", "梅田ビル, 3階", "気付\u3000東和商事\u3000営業部", "佐藤 花子", ""}},
        {"family and given win over a full name written given first",
         {F::FullName, F::GivenName, F::FamilyName, F::Address1},
         {"Hanako Sato", "花子", "佐藤", "札幌市"},
         {"", "札幌市", "", "", "佐藤\u3000花子", ""}},
        {"only a given name",
         {F::GivenName, F::Address1},
         {"花子", "札幌市"},
         {"", "札幌市", "", "", "花子", ""}},
        {"honorifics: a title, none, empty is 様",
         {F::FullName, F::Honorific1, F::Name2, F::Honorific2},
         {"東和商事", "御中", "", "なし"},
         {"", "", "", "", "東和商事", ""}, "御中", ""},
        {"honorific - is none",
         {F::FullName, F::Name2, F::Honorific1, F::Honorific2},
         {"山田 太郎", "花子", "-", ""},
         {"", "", "", "", "山田 太郎", "花子"}, "", "様"},
        {"line breaks and tabs inside a cell become blanks, ends trimmed",
         {F::Address1, F::FullName},
         {"  東京都\n港区\t芝  ", "\u3000山田\u3000"},
         {"", "東京都 港区 芝", "", "", "山田", ""}},
        {"two columns of one field joined, ignored columns and a short mapping left out",
         {F::Address1, F::Ignore, F::Address1, F::FullName},
         {"港区", "メモ", "芝1", "山田", "はみ出し"},
         {"", "港区 芝1", "", "", "山田", ""}},
        {"spreadsheet guard taken off",
         {F::FullName, F::Address1},
         {"'=山田", "'港区"},
         {"", "'港区", "", "", "=山田", ""}},
    };
    for (const RowCase& c : cases) {
        const AddressRecord record = Take(c.mapping, c.row);
        QStringList values;
        // Only the addressee values are compared here; every value after them must stay empty, as
        // the loop below checks.
        for (int v = 0; v < AddressRecord::kAddresseeValues; ++v)
            values.append(record.values[v]);
        EXPECT_EQ(values, c.values) << c.what;
        EXPECT_EQ(record.honorifics[0], c.honorific1) << c.what;
        EXPECT_EQ(record.honorifics[1], c.honorific2) << c.what;
        for (int v = AddressRecord::kAddresseeValues; v < AddressRecord::kValues; ++v)
            EXPECT_TRUE(record.values[v].isEmpty()) << c.what;
    }
}

// Rows that cannot be taken are listed with their line and reason; the others are all taken.
TEST(ImportRecordsTest, ListsRowsItCannotTake)
{
    // One character over the 100 allowed, as stated in the expected reason.
    const QString long101 = QString(101, QChar(u'長'));
    AddressTable table = Table({
        {"105-0011", "港区芝", "山田"},
        {"105-0011", "", ""},
        {"", long101, "佐藤"},
        {"", "", "鈴木"},
        {"", "", ""},
    });
    // The header supplies the column name quoted in the length reason, 「住所1」.
    table.header = QStringList({"郵便番号", "住所1", "氏名"});
    const ImportResult result = toRecords(table, {F::PostalCode, F::Address1, F::FullName});
    ASSERT_EQ(result.records.size(), 2);
    EXPECT_EQ(result.records.at(0).values[4], QStringLiteral("山田"));
    EXPECT_EQ(result.records.at(1).values[4], QStringLiteral("鈴木"));
    ASSERT_EQ(result.problems.size(), 3);
    EXPECT_EQ(result.problems.at(0).line, 5);
    EXPECT_EQ(result.problems.at(0).reason, QStringLiteral("氏名も住所もありません。"));
    EXPECT_EQ(result.problems.at(1).line, 8);
    EXPECT_EQ(result.problems.at(1).reason, QStringLiteral("「住所1」の値が長すぎます (100 文字まで)。"));
    EXPECT_EQ(result.problems.at(2).line, 14);
}

// Parts each short enough can still make a line too long for a record.
TEST(ImportRecordsTest, RefusesAnAddressTooLongWhenJoined)
{
    const QString sixty = QString(60, QChar(u'区'));
    const ImportResult result = toRecords(Table({{sixty, sixty, "山田"}}), {F::City, F::Street, F::FullName});
    EXPECT_TRUE(result.records.isEmpty());
    ASSERT_EQ(result.problems.size(), 1);
    EXPECT_EQ(result.problems.first().line, 2);
    EXPECT_EQ(result.problems.first().reason, QStringLiteral("組み合わせた住所1が長すぎます (100 文字まで)。"));
}

// A comma stays a comma in the record; the record's file stores it as the suite writes it.
TEST(ImportRecordsTest, KeepsCommas)
{
    const AddressRecord record = Take({F::Address1, F::FullName}, {"港区芝1,2", "山田"});
    EXPECT_EQ(record.values[1], QStringLiteral("港区芝1,2"));
    // The record keeps the comma; only lines(), the form the suite's file stores, replaces it.
    EXPECT_EQ(record.lines().at(1), QStringLiteral("港区芝1#$%&2"));
}

}  // namespace
}  // namespace quenby::pimbr
