/*
 * Checks readVCards, which turns vCard bytes into an AddressTable with fixed columns named by
 * property and part (such as "ADR 番地"), one row per card and the line of each card's BEGIN. Cells
 * flattens a row into one string, so each case compares every non-empty value at once. The cases
 * cover versions 2.1 to 4.0, folded lines, escapes, grouped and lower-case property names, and
 * quoted-printable values with a charset. A broken structure or undecodable bytes refuse the whole
 * file, with the line of the fault.
 */
#include <gtest/gtest.h>

#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/ImportRecords.h"
#include "base/Cp932.h"

namespace quenby::pimbr {
namespace {

// The table's row as "column=value" for the non-empty cells, in column order.
QString Cells(const AddressTable& table, int row)
{
    // Empty cells are skipped, and column order follows the header.
    QStringList cells;
    for (qsizetype c = 0; c < table.header.size(); ++c) {
        if (!table.rows.at(row).at(c).isEmpty())
            cells.append(table.header.at(c) + u'=' + table.rows.at(row).at(c));
    }
    return cells.join(u'|');
}

struct CardCase {
    const char* what;
    QByteArray bytes;
    QString cells;
};

// The properties an address needs, in the forms phones and mail programs write them.
TEST(VCardReadTest, TakesNameAddressAndOrganisation)
{
    // Traced examples: further ORG units are joined with a blank into 部署 ("営業部 第二課"). A line
    // starting with a space or tab continues the previous one without that blank, so "花" + " 子"
    // gives "花子" and "大阪市" + tab "北区" gives "大阪市北区". "\," "\;" "\\" and "\n" are unescaped, and an
    // escaped ";" stays inside its ADR part. Only the first of the two grouped ADR lines is taken.
    // With the street empty, the post office box goes into 番地. A "=" at a line end is a soft break
    // that joins the next line, and "=3D" gives "=".
    const QList<CardCase> cases = {
        {"4.0 with all parts",
         "BEGIN:VCARD\nVERSION:4.0\nFN:山田 太郎\nN:山田;太郎;;;\n"
         "ADR;TYPE=home;LABEL=\"東京都: 港区\":;201号;芝公園4-2-8;港区;東京都;105-0011;日本\nORG:東和商事;営業部;第二課\nEND:VCARD\n",
         QStringLiteral("FN=山田 太郎|N 姓=山田|N 名=太郎|ADR 郵便番号=105-0011|ADR 都道府県=東京都|ADR 市区町村=港区|"
                        "ADR 番地=芝公園4-2-8|ADR 建物=201号|ORG 会社名=東和商事|ORG 部署=営業部 第二課")},
        {"3.0 folded lines, CR LF",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:佐藤;花\r\n 子;;;\r\nADR:;;梅田1-1;大阪市\r\n\t北区;大阪府;530-0001;\r\nEND:VCARD\r\n",
         QStringLiteral("N 姓=佐藤|N 名=花子|ADR 郵便番号=530-0001|ADR 都道府県=大阪府|ADR 市区町村=大阪市北区|ADR 番地=梅田1-1")},
        {"escapes",
         "BEGIN:VCARD\nFN:A\\, B\\; C\\\\D\nADR:;Tower\\, 3F;1\\;2;;;;\nORG:X\\nY\nEND:VCARD\n",
         QStringLiteral("FN=A, B; C\\D|ADR 番地=1;2|ADR 建物=Tower, 3F|ORG 会社名=X\nY")},
        {"grouped properties, first address only, lower case names",
         "begin:vcard\nitem1.adr:;;一番町1;千代田区;東京都;102-0082;\nitem2.ADR:;;別館;横浜市;神奈川県;220-0001;\nend:vcard\n",
         QStringLiteral("ADR 郵便番号=102-0082|ADR 都道府県=東京都|ADR 市区町村=千代田区|ADR 番地=一番町1")},
        {"post office box",
         "BEGIN:VCARD\nFN:Box\nADR:私書箱12号;;;中央区;東京都;100-8799;\nEND:VCARD\n",
         QStringLiteral("FN=Box|ADR 郵便番号=100-8799|ADR 都道府県=東京都|ADR 市区町村=中央区|ADR 番地=私書箱12号")},
        {"2.1 quoted-printable in Shift_JIS over a soft line break",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:=8E=52=93=63;=91=BE=\r\n=98=59\r\nEND:VCARD\r\n",
         QStringLiteral("N 姓=山田|N 名=太郎")},
        {"quoted-printable in UTF-8",
         "BEGIN:VCARD\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=E9=88=B4=E6=9C=A8 =3D\nEND:VCARD\n",
         QStringLiteral("FN=鈴木 =")},
    };
    for (const CardCase& c : cases) {
        const TableRead read = readVCards(c.bytes, QStringLiteral("cards.vcf"));
        ASSERT_FALSE(read.error) << c.what << ": " << read.error->toStdString();
        ASSERT_EQ(read.table.rows.size(), 1) << c.what;
        EXPECT_EQ(Cells(read.table, 0), c.cells) << c.what;
    }
}

// Several cards give one row each, starting at their BEGIN line; a card with neither name nor
// address becomes a row problem on that line, not an error of the file.
TEST(VCardReadTest, ManyCardsAndACardWithoutAddressee)
{
    const QByteArray bytes = "BEGIN:VCARD\nFN:一\nEND:VCARD\n\nBEGIN:VCARD\nTEL:03-0000-0000\nEND:VCARD\n"
                             "BEGIN:VCARD\nADR:;;二番町;;;;\nEND:VCARD\n";
    const TableRead read = readVCards(bytes, QStringLiteral("cards.vcf"));
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.table.lines, QList<int>({1, 5, 8}));
    const ImportResult result = toRecords(read.table, recogniseColumns(read.table.header));
    ASSERT_EQ(result.records.size(), 2);
    EXPECT_EQ(result.records.at(0).values[4], QStringLiteral("一"));
    EXPECT_EQ(result.records.at(1).values[1], QStringLiteral("二番町"));
    ASSERT_EQ(result.problems.size(), 1);
    EXPECT_EQ(result.problems.first().line, 5);
    EXPECT_EQ(result.problems.first().reason, QStringLiteral("氏名も住所もありません。"));
}

// A damaged file is refused whole with the file and the line of the fault.
TEST(VCardReadTest, BrokenFilesNameFileAndLine)
{
    struct Case {
        QByteArray bytes;
        const char* error;
    };
    const QList<Case> cases = {
        {"BEGIN:VCARD\nFN:a\nEND:VCARD\nBEGIN:VCARD\nFN:b\n", "cards.vcf の 4 行目: BEGIN:VCARD で始まる vCard が END:VCARD"},
        {"BEGIN:VCARD\nFN:a\nBEGIN:VCARD\nFN:b\nEND:VCARD\n", "cards.vcf の 3 行目: 前の vCard が"},
        {"BEGIN:VCARD\nFN:a\nthis line has no colon\nEND:VCARD\n", "cards.vcf の 3 行目: vCard の行に「:」"},
        {"just some text\n", "cards.vcf の 1 行目: vCard (BEGIN:VCARD"},
        {QByteArray("BEGIN:VCARD\nFN:a\nPHOTO:\x01\x02\nEND:VCARD\n"), "cards.vcf の 3 行目: 文字ではないバイト"},
    };
    for (const Case& c : cases) {
        const TableRead read = readVCards(c.bytes, QStringLiteral("cards.vcf"));
        ASSERT_TRUE(read.error) << c.error;
        EXPECT_TRUE(read.error->startsWith(QString::fromUtf8(c.error))) << read.error->toStdString();
        EXPECT_TRUE(read.table.rows.isEmpty()) << c.error;
    }
}

}  // namespace
}  // namespace quenby::pimbr
