#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/GroupExport.h"
#include "apps/pimbr/import/ImportRecords.h"
#include "apps/pimbr/import/AddressFixtures.h"

namespace quenby::pimbr {
namespace {

using namespace fixtures;

constexpr int kAddresses = 200;

struct Dialect {
    const char* fileName;
    QByteArray (*make)(int);
    const char* encoding;
    bool withHonorific;
    int linesPerRow;  // physical lines a row takes in the file
};

class AddressFileTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        EXPECT_TRUE(folder.isValid());
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }
    QTemporaryDir folder;
};

class AddressDialectTest : public AddressFileTest, public ::testing::WithParamInterface<Dialect> {};

// Each dialect read from a real file, its columns recognised without help, and every address
// taken into the fields it belongs in, on the line it starts on.
TEST_P(AddressDialectTest, ReadsAndMapsEveryAddress)
{
    const Dialect dialect = GetParam();
    const TableRead read = readAddressFile(write(QString::fromUtf8(dialect.fileName), dialect.make(kAddresses)));
    ASSERT_FALSE(read.error) << read.error->toStdString();
    EXPECT_EQ(read.table.encoding, QString::fromUtf8(dialect.encoding));
    ASSERT_EQ(read.table.rows.size(), kAddresses);

    const ImportResult result = toRecords(read.table, recogniseColumns(read.table.header));
    EXPECT_TRUE(result.problems.isEmpty());
    ASSERT_EQ(result.records.size(), kAddresses);
    for (int i = 0; i < kAddresses; ++i) {
        EXPECT_EQ(result.records.at(i), Expected(Sample(i), dialect.withHonorific))
            << "address " << i << ": " << result.records.at(i).lines().join(u'|').toStdString();
        if (dialect.linesPerRow > 0) {
            EXPECT_EQ(read.table.lines.at(i), 2 + i * dialect.linesPerRow);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, AddressDialectTest,
                         ::testing::Values(Dialect{"住所録.csv", JapaneseCsvCp932, "CP932", true, 1},
                                           Dialect{"contacts.csv", WebMailCsvUtf8Bom, "UTF-8 (BOM)", false, 2},
                                           Dialect{"contacts.vcf", VCardFile, "UTF-8", false, 0}));

// A vCard file is told by its first line whatever its name says.
TEST_F(AddressFileTest, TellsTheKindOfFileByItsBeginning)
{
    const TableRead read = readAddressFile(write(QStringLiteral("export.txt"), VCardFile(3)));
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.table.header, vCardColumns());
    EXPECT_EQ(read.table.rows.size(), 3);
}

// An exported group imports as it was: values, commas, quotes and honorifics, none included.
TEST(GroupExportTest, ExportThenImportGivesTheSameRecords)
{
    QList<AddressRecord> records;
    for (int i = 0; i < kAddresses; ++i)
        records.append(Expected(Sample(i), true));
    AddressRecord odd;
    odd.values = {QStringLiteral("060-0001"), QStringLiteral("北海道札幌市, \"中央\"区"), QString(), QStringLiteral("=SUM(A1)"),
                  QStringLiteral("'+81 本田"), QStringLiteral("-花子-")};
    odd.honorifics = {QString(), QStringLiteral("御中")};
    records.append(odd);

    const QByteArray csv = exportCsv(records);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF郵便番号,"));
    const TableRead read = readCsv(csv, QStringLiteral("group.csv"));
    ASSERT_FALSE(read.error);
    const ImportResult result = toRecords(read.table, recogniseColumns(read.table.header));
    EXPECT_TRUE(result.problems.isEmpty());
    EXPECT_EQ(result.records, records);
}

// A formula-looking value reaches a spreadsheet as text.
TEST(GroupExportTest, GuardsValuesThatSpreadsheetsWouldRun)
{
    AddressRecord record;
    record.values[4] = QStringLiteral("=HYPERLINK(\"x\")");
    const QString text = QString::fromUtf8(exportCsv({record}));
    EXPECT_TRUE(text.contains(QStringLiteral(",\"'=HYPERLINK(\"\"x\"\")\",")));
}

}  // namespace
}  // namespace quenby::pimbr
