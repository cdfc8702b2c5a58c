#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "OffscreenBenchmarkMain.h"
#include "document/AddressDocument.h"
#include "platform/text/PangoTextEngine.h"
#include "print/PrintCommand.h"
#include "print/PrintCurrentAddress.h"
#include "print/PrintJob.h"
#include "print/PrinterDocument.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedPrompter.h"

using namespace quenby;

namespace {

// A printer that takes every job and forgets it, so the figures are the program's own work.
class DiscardingPrinter : public RecordingPrinter {
public:
    std::optional<Error> submit(const PrinterPage&, const QString&, const QByteArray& pdf) override
    {
        benchmark::DoNotOptimize(pdf.size());
        return std::nullopt;
    }
};

// A document as the window leaves it: drawing on, the postcard's sheet prepared.
void FillDocument(AddressDocument& document, int direction)
{
    document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
    document.enableDrawing(AddressDocument::Activation::Quiet);
    document.selectDirection(direction);
    document.setText1(0, QStringLiteral("105-0011"));
    document.setText1(1, QStringLiteral("東京都港区芝公園4-2-8"));
    document.setText1(2, QStringLiteral("東京タワー事務所棟3階"));
    document.setText1(4, QStringLiteral("株式会社東京タワー"));
    document.setText2(0, QStringLiteral("〒100-0001"));
    document.setText2(1, QStringLiteral("東京都千代田区千代田1-1"));
    document.setText2(3, QStringLiteral("鈴木一郎"));
}

// From "印刷開始" to the document handed to the printer: the set-up, one page and the finished
// PDF, for one postcard.
void PrintOnePostcard(benchmark::State& state)
{
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document(engine, prompter);
    FillDocument(document, int(state.range(0)));
    DiscardingPrinter printer;
    QTemporaryDir root;
    PrintChoice choice;
    choice.paperSettingText = QStringLiteral("000 Auto-1");
    for (auto _ : state) {
        if (PrintCommand::run(document, printer, engine, choice, root.path() + QLatin1Char('/')))
            state.SkipWithError("the job was refused");
    }
}

// A group of different addresses in one document, as the batch prints it: for every entry the
// address is loaded (which prepares the sheet; no preview is drawn) and its page is drawn with
// the set-up's offsets; then the document is finished.
void ThousandDifferentAddresses(benchmark::State& state)
{
    const int pages = int(state.range(1));
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document(engine, prompter);
    FillDocument(document, int(state.range(0)));
    DiscardingPrinter printer;
    PrintChoice choice;
    choice.paperSettingText = QStringLiteral("000 Auto-1");
    for (auto _ : state) {
        const PrintSetupResult setup = PrintCommand::setUp(document, printer, choice);
        PrintJob job(printer, engine);
        PrinterDocument& page = job.begin();
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                page.newPage();
            document.setText1(1, QStringLiteral("東京都港区芝公園%1-2-8").arg(i));
            document.setText1(4, QStringLiteral("山田%1郎").arg(i));
            PrintCurrentAddress(page, document, setup, 1);
        }
        if (job.end())
            state.SkipWithError("the job was refused");
    }
    state.counters["per_page"] =
        benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(PrintOnePostcard)->ArgName("vertical0_horizontal1")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandDifferentAddresses)->Args({0, 1000})->Args({1, 1000})->Unit(benchmark::kMillisecond)->Iterations(2);

QUENBY_OFFSCREEN_BENCHMARK_MAIN()
