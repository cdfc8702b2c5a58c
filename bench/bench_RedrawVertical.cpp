#include <benchmark/benchmark.h>

#include "FilledSheets.h"
#include "OffscreenBenchmarkMain.h"
#include "base/PaperCatalogue.h"
#include "layout/PreviewComposer.h"
#include "layout/RecordingSurface.h"
#include "platform/text/PangoTextEngine.h"

using namespace quenby;

namespace {

// A preview redraw in vertical writing, as on each keystroke. The size class moves a little on
// every call, so every fitted size is one the engine has not seen.
void RedrawVertical(benchmark::State& state, int paper)
{
    PangoTextEngine engine;
    PreviewComposer composer(engine);
    AddressSheet sheet = bench::FilledVerticalSheet(paper);
    const PaperEntry entry = PaperCatalogue::entry(paper);

    // Picture2 at the paper's preview factor on a 96 dpi screen.
    const double pxPerMm = 96 / 25.4 * entry.previewScale;
    const QSize previewPx(qRound(entry.widthMm * pxPerMm), qRound(entry.heightMm * pxPerMm));

    int call = 0;
    for (auto _ : state) {
        sheet.FontScale = 1.2f + float(call++ % 4000) * 1e-5f;
        QImage image = composer.compose({sheet, PrepareSheet(sheet, 0, engine)}, previewPx);
        benchmark::DoNotOptimize(image);
    }
}

// The layout alone on a recording surface: preparing, measuring and fitting without drawing,
// to tell the layout's share of a redraw from the page's.
void LayoutVerticalOnly(benchmark::State& state, int paper)
{
    PangoTextEngine engine;
    PreviewComposer composer(engine);
    RecordingSurface surface(engine);
    AddressSheet sheet = bench::FilledVerticalSheet(paper);

    int call = 0;
    for (auto _ : state) {
        sheet.FontScale = 1.2f + float(call++ % 4000) * 1e-5f;
        surface.clear();
        composer.ComposeVerticalPreview({sheet, PrepareSheet(sheet, 0, engine)}, surface);
        benchmark::DoNotOptimize(surface.records().size());
    }
}

}  // namespace

BENCHMARK_CAPTURE(RedrawVertical, OfficialPostcard, PaperCatalogue::kOfficialPostcard)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(RedrawVertical, SquareEnvelope2, PaperCatalogue::kSquareEnvelope2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_CAPTURE(LayoutVerticalOnly, OfficialPostcard, PaperCatalogue::kOfficialPostcard)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

QUENBY_OFFSCREEN_BENCHMARK_MAIN()
