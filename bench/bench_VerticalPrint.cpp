#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "base/PaperCatalogue.h"
#include "layout/PreviewComposer.h"
#include "layout/RecordingSurface.h"
#include "layout/VerticalPrintLayout.h"
#include "platform/PangoTextEngine.h"

using namespace quenby;

namespace {

// Every input filled, with line breaks in address line 3 and the second name.
AddressSheet FilledSheet(int paper)
{
    AddressSheet sheet;
    sheet.Combo1 = 0;
    sheet.paper = PaperCatalogue::entry(paper);
    sheet.ComboFont = QStringLiteral("IPAMincho");
    sheet.Text1 = {QStringLiteral("105-0011"), QStringLiteral("東京都港区芝公園4-2-8"),
                   QStringLiteral("東京タワー事務所棟3階"), QStringLiteral("総務部\\n管理課"),
                   QStringLiteral("株式会社東京タワー"), QStringLiteral("山田太郎\\n山田花子")};
    sheet.ComboKeisyou = {QStringLiteral("御中"), QStringLiteral("様")};
    sheet.Text2 = {QStringLiteral("〒100-0001"), QStringLiteral("東京都千代田区千代田1-1"),
                   QStringLiteral("千代田ハイツ101号"), QStringLiteral("鈴木一郎"), QStringLiteral("鈴木花子"),
                   QStringLiteral("電話03-1234-5678")};
    return sheet;
}

// One copy of the vertical print on a recording surface, from the slots one preview pass left:
// what the print job adds per copy on top of the page itself.
void LayoutVerticalPrintOnly(benchmark::State& state, int paper)
{
    PangoTextEngine engine;
    PreviewComposer composer(engine);
    MeasuringSlots measuringSlots(&engine);
    PrintOffsets offsets;
    RecordingSurface surface(engine);
    const AddressSheet sheet = FilledSheet(paper);
    composer.ComposeVerticalPreview({sheet, 0, measuringSlots, offsets}, surface);
    offsets.OffsetTopMm = 1.5f;
    offsets.OffsetLeftMm = -2;
    const LayoutContext context{sheet,   sheet.paper.layoutWidthMm, sheet.paper.layoutHeightMm,
                                offsets, measuringSlots,            LayoutPass::Print};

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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
