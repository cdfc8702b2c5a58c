// Importing an address list of 10,000 rows into the address book: the file read from the disk,
// its encoding told, split into rows, its columns recognised and every row made a record. The
// goal is under a second for the whole.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "apps/pimbr/import/AddressFixtures.h"
#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/GroupExport.h"
#include "apps/pimbr/import/ImportRecords.h"

namespace {

using namespace quenby;
using namespace quenby::pimbr;

constexpr int kRows = 10000;

// The list written once to a real file, as a user would choose it in the import dialog.
QString ListFile(const QString& name, QByteArray (*make)(int))
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(make(kRows));
    }
    return path;
}

void Import(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        const TableRead read = readAddressFile(path);
        if (read.error || read.table.rows.size() != kRows) {
            state.SkipWithError("the list did not read");
            return;
        }
        const ImportResult result = toRecords(read.table, recogniseColumns(read.table.header));
        if (result.records.size() != kRows) {
            state.SkipWithError("not every row became a record");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ImportJapaneseCsvCp932(benchmark::State& state)
{
    Import(state, ListFile(QStringLiteral("住所録.csv"), fixtures::JapaneseCsvCp932));
}
BENCHMARK(BM_ImportJapaneseCsvCp932)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportWebMailCsv(benchmark::State& state)
{
    Import(state, ListFile(QStringLiteral("contacts.csv"), fixtures::WebMailCsvUtf8Bom));
}
BENCHMARK(BM_ImportWebMailCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportVCards(benchmark::State& state)
{
    Import(state, ListFile(QStringLiteral("contacts.vcf"), fixtures::VCardFile));
}
BENCHMARK(BM_ImportVCards)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportGroup(benchmark::State& state)
{
    QList<AddressRecord> records;
    for (int i = 0; i < kRows; ++i)
        records.append(fixtures::Expected(fixtures::Sample(i), true));
    for (auto _ : state)
        benchmark::DoNotOptimize(exportCsv(records));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ExportGroup)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
