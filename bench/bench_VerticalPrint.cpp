#include <benchmark/benchmark.h>

#include "FilledSheets.h"
#include "OffscreenBenchmarkMain.h"
#include "base/PaperCatalogue.h"
#include "layout/PreviewComposer.h"
#include "layout/RecordingSurface.h"
#include "layout/VerticalPrintLayout.h"
#include "platform/text/PangoTextEngine.h"

using namespace quenby;

namespace {

// One copy of the vertical print on a recording surface, from the sheet prepared once:
// what the print job adds per copy on top of the page itself.
void LayoutVerticalPrintOnly(benchmark::State& state, int paper)
{
    PangoTextEngine engine;
    RecordingSurface surface(engine);
    const AddressSheet sheet = bench::FilledVerticalSheet(paper);
    const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
    PrintOffsets offsets = prepared.previewOffsets;
    offsets.OffsetTopMm = 1.5f;
    offsets.OffsetLeftMm = -2;
    const LayoutContext context{sheet,   sheet.paper.layoutWidthMm, sheet.paper.layoutHeightMm,
                                offsets, prepared,                  LayoutPass::Print};

    for (auto _ : state) {
        surface.clear();
        LayoutVerticalPrint(context, surface);
        benchmark::DoNotOptimize(surface.records().size());
    }
}

}  // namespace

BENCHMARK_CAPTURE(LayoutVerticalPrintOnly, OfficialPostcard, PaperCatalogue::kOfficialPostcard)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(LayoutVerticalPrintOnly, SquareEnvelope8, 6)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

QUENBY_OFFSCREEN_BENCHMARK_MAIN()
