#include <benchmark/benchmark.h>

#include "GroupEntries.h"
#include "OffscreenBenchmarkMain.h"
#include "document/AddressDocument.h"
#include "platform/text/PangoTextEngine.h"
#include "support/ScriptedPrompter.h"

using namespace quenby;

namespace {

using bench::GroupEntry;

// A document as the window leaves it, drawing on, in the direction given.
void Start(AddressDocument& document, int direction)
{
    document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
    document.selectDirection(direction);
    document.enableDrawing(AddressDocument::Activation::Quiet);
    document.loadSender({QStringLiteral("〒100-0001"), QStringLiteral("東京都千代田区千代田1-1"),
                         QStringLiteral("千代田ハイツ101号"), QStringLiteral("鈴木一郎"), QString(),
                         QStringLiteral("電話03-1234-5678")});
}

// One entry of a group loaded as one edit: its values taken and the sheet prepared once, as the
// batch does before it prints the entry. No preview is drawn.
void LoadAndPrepareEntry(benchmark::State& state)
{
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document(engine, prompter);
    Start(document, int(state.range(0)));
    const std::array<QString, 2> honorifics{QStringLiteral("御中"), QStringLiteral("様")};
    int n = 0;
    for (auto _ : state) {
        document.loadAddressee(GroupEntry(n++), honorifics);
        benchmark::DoNotOptimize(document.preparedSheet().addressee[1].FontSize());
    }
}

// The same entries set value by value, each setter laying out on its own: what one load saves.
void SetEntryValueByValue(benchmark::State& state)
{
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document(engine, prompter);
    Start(document, int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        const std::array<QString, 6> entry = GroupEntry(n++);
        for (int i = 0; i < 6; ++i)
            document.setText1(i, entry[size_t(i)]);
        document.setComboKeisyou(0, (n % 2) ? QStringLiteral("御中") : QStringLiteral("様"));
        document.setComboKeisyou(1, (n % 2) ? QStringLiteral("様") : QStringLiteral("殿"));
        benchmark::DoNotOptimize(document.preparedSheet().addressee[1].FontSize());
    }
}

}  // namespace

BENCHMARK(LoadAndPrepareEntry)->ArgName("vertical0_horizontal1")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetEntryValueByValue)->ArgName("vertical0_horizontal1")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

QUENBY_OFFSCREEN_BENCHMARK_MAIN()
