// The check of a printed page before it is sent, on top of its layout: the texts the printer
// page kept are measured again and held against the sheet and its printable area, and the
// addressee's code against the postal index (build/Quenby/talr.idx, or QUENBY_POSTAL_INDEX; the
// postal part is left out without one). Argument: 0 vertical, 1 horizontal writing.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "OffscreenBenchmarkMain.h"
#include "document/AddressDocument.h"
#include "platform/text/PangoTextEngine.h"
#include "postal/PostalIndex.h"
#include "print/PrintCheck.h"
#include "print/PrintCommand.h"
#include "print/PrintCurrentAddress.h"
#include "print/PrintJob.h"
#include "print/PrinterDocument.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedPrompter.h"

using namespace quenby;

namespace {

const postal::PostalIndex* Index()
{
    static const auto index = [] {
        const QString chosen = qEnvironmentVariable("QUENBY_POSTAL_INDEX");
        return postal::PostalIndex::open(chosen.isEmpty() ? QStringLiteral(QUENBY_BINARY_DIR "/Quenby/talr.idx") : chosen,
                                         nullptr);
    }();
    return index.get();
}

// One postcard as the print command draws it, with what its page kept.
struct DrawnPage {
    QList<RecordingSurface::Record> placed;
    PrinterPage page;
    AddressSheet sheet;
};

DrawnPage DrawPostcard(const TextEngine& engine, int direction)
{
    ScriptedPrompter prompter;
    AddressDocument document(engine, prompter);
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
    RecordingPrinter printer;
    PrintChoice choice;
    choice.paperSettingText = QStringLiteral("000 Auto-1");
    const PrintSetupResult setup = PrintCommand::setUp(document, printer, choice);
    PrintJob job(printer, engine);
    PrinterDocument& page = job.begin();
    PrintCurrentAddress(page, document, setup, 1);
    DrawnPage drawn{page.placedOnPage(), page.printerPage(), document.addressSheet()};
    job.abort();
    return drawn;
}

void BM_CheckPage(benchmark::State& state)
{
    PangoTextEngine engine;
    const DrawnPage drawn = DrawPostcard(engine, int(state.range(0)));
    const postal::PostalIndex* index = state.range(1) ? Index() : nullptr;
    if (state.range(1) && !index) {
        state.SkipWithError("no postal index: run tools/setup.sh or set QUENBY_POSTAL_INDEX");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PrintCheck::check(engine, drawn.placed, drawn.page, drawn.sheet, index));
    state.counters["texts"] = double(drawn.placed.size());
}
BENCHMARK(BM_CheckPage)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"horizontal", "postal"})->Unit(benchmark::kMicrosecond);

}  // namespace

QUENBY_OFFSCREEN_BENCHMARK_MAIN();
