#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QDir>
#include <QTemporaryDir>

#include "apps/pimbr/AddressBook.h"
#include "apps/pimbr/GroupTableModel.h"
#include "apps/pimbr/PimbrWindow.h"
#include "support/ScriptedPrompter.h"

using namespace quenby;
using namespace quenby::pimbr;

namespace {

constexpr int kEntries = 10000;

// A data home with groups 1 and 2 of ten thousand addresses each, written once for all runs.
QList<AddressRecord> TenThousandRecords()
{
    QList<AddressRecord> records;
    for (int i = 0; i < kEntries; ++i) {
        AddressRecord record;
        record.values[0] = QStringLiteral("%1-%2").arg(100 + i % 900).arg(i % 10000, 4, 10, QLatin1Char('0'));
        record.values[1] = QStringLiteral("東京都千代田区千代田%1-%2").arg(i % 9 + 1).arg(i % 30 + 1);
        record.values[2] = QStringLiteral("千代田ハイツ%1号").arg(i % 500 + 100);
        record.values[4] = QStringLiteral("宛先%1").arg(i);
        records << record;
    }
    return records;
}

struct TenThousand {
    QTemporaryDir folder;
    std::unique_ptr<AddressBook> book;

    TenThousand()
    {
        book = std::make_unique<AddressBook>(folder.path() + QStringLiteral("/"), folder.path() + QStringLiteral("/Quenby"));
        QDir().mkpath(folder.path() + QStringLiteral("/Quenby"));
        book->open();
        const QList<AddressRecord> records = TenThousandRecords();
        QString error;
        for (const char* name : {"一", "二"}) {
            const int number = *book->addGroup(QString::fromUtf8(name), &error);
            book->addEntries(number, records, &error);
        }
    }
    static TenThousand& get()
    {
        static TenThousand data;
        return data;
    }
};

// The group's ten thousand files read into their records.
void LoadGroup(benchmark::State& state)
{
    const AddressBook& book = *TenThousand::get().book;
    for (auto _ : state) {
        const AddressBook::Loaded loaded = book.loadEntries(1);
        if (loaded.entries.size() != kEntries)
            state.SkipWithError("the group was not read whole");
    }
}
BENCHMARK(LoadGroup)->Unit(benchmark::kMillisecond);

// Ten thousand entries written into a new group, as an import writes them: all or nothing, on
// the disk before the call returns.
void AddTenThousandEntries(benchmark::State& state)
{
    QTemporaryDir folder;
    AddressBook book(folder.path() + QStringLiteral("/"), folder.path() + QStringLiteral("/Quenby"));
    QDir().mkpath(folder.path() + QStringLiteral("/Quenby"));
    book.open();
    const QList<AddressRecord> records = TenThousandRecords();
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        const int number = *book.addGroup(QStringLiteral("取り込み"), &error);
        state.ResumeTiming();
        if (!book.addEntries(number, records, &error))
            state.SkipWithError(qPrintable(error));
        state.PauseTiming();
        book.removeGroup(number);
        state.ResumeTiming();
    }
}
BENCHMARK(AddTenThousandEntries)->Unit(benchmark::kMillisecond);

// The window switching to a group of ten thousand and painting its table: what the user waits
// for when choosing the group. The two groups take turns, so each run opens one afresh.
void OpenGroupInWindow(benchmark::State& state)
{
    AddressBook& book = *TenThousand::get().book;
    ScriptedPrompter prompter;
    PimbrWindow window(book, prompter, QString(), nullptr);
    window.show();
    QApplication::processEvents();
    int number = 1;
    for (auto _ : state) {
        number = 3 - number;
        window.showGroup(number);
        window.table()->viewport()->repaint();
        if (window.model()->rowCount() != kEntries)
            state.SkipWithError("the table does not hold the group");
    }
}
BENCHMARK(OpenGroupInWindow)->Unit(benchmark::kMillisecond);

// A sort of ten thousand entries by postal code, written as the group's order.
void SortByPostalCode(benchmark::State& state)
{
    AddressBook& book = *TenThousand::get().book;
    ScriptedPrompter prompter;
    PimbrWindow window(book, prompter, QString(), nullptr);
    window.showGroup(2);
    for (auto _ : state) {
        window.sortByReading();
        window.sortByPostalCode();
    }
}
BENCHMARK(SortByPostalCode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
