#include <benchmark/benchmark.h>

#include <QStringList>

#include "layout/PreviewPage.h"
#include "platform/text/PangoTextEngine.h"

using namespace quenby;

namespace {

// Sizes as the fit rules give them while typing: fractional, and new on every keystroke.
double nextSize(int& step)
{
    ++step;
    return 9.0 + (step % 9973) * 0.0031;
}

void measureNewSize(benchmark::State& state, const QString& face)
{
    PangoTextEngine engine;
    const QString text = QStringLiteral("東京都港区芝公園四丁目二ー八");
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.measure(face, nextSize(step), text));
}

void BM_MeasureNewSizeHorizontal(benchmark::State& state)
{
    measureNewSize(state, QStringLiteral("IPAMincho"));
}

void BM_MeasureNewSizeVertical(benchmark::State& state)
{
    measureNewSize(state, QStringLiteral("@IPAMincho"));
}

// Every keystroke also makes a text never measured before.
void measureNewTextAndSize(benchmark::State& state, const QString& face)
{
    PangoTextEngine engine;
    int step = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("東京都港区芝公園%1丁目ABC").arg(step);
        benchmark::DoNotOptimize(engine.measure(face, nextSize(step), text));
    }
}

// A group of addresses brings a line never shaped before on every card: kanji, kana and kanji
// numerals, straight through HarfBuzz (0) or through Pango's layout (1).
void BM_MeasureNewAddressLine(benchmark::State& state)
{
    const PangoTextEngine engine(state.range(1) ? PangoTextEngine::Shaping::LayoutOnly
                                                : PangoTextEngine::Shaping::Direct);
    const QString face = state.range(0) ? QStringLiteral("@IPAMincho") : QStringLiteral("IPAMincho");
    const QString numerals = QStringLiteral("〇一二三四五六七八九");
    int step = 0;
    for (auto _ : state) {
        QString line = QStringLiteral("愛知県名古屋市中村区名駅");
        for (int n = ++step; n > 0; n /= 10)
            line += numerals.at(n % 10) + QStringLiteral("ー");
        benchmark::DoNotOptimize(engine.measure(face, 12, line));
    }
}

void BM_MeasureNewTextHorizontal(benchmark::State& state)
{
    measureNewTextAndSize(state, QStringLiteral("IPAMincho"));
}

void BM_MeasureNewTextVertical(benchmark::State& state)
{
    measureNewTextAndSize(state, QStringLiteral("@IPAMincho"));
}

// A vertical postcard: three address columns, two names, six sender columns and fourteen
// postal-code digits, some twenty-five texts. With newSize 1 the columns take a size never
// drawn before on every page, as typing gives; with 0 they keep one size.
void drawPage(benchmark::State& state, QSize pixels)
{
    PangoTextEngine engine;
    PreviewPage page(engine);
    const QStringList columns = {
        "東京都港区芝公園四丁目二ー八", "東京タワー　メインデッキ一五〇", "港区\r\n芝公園",
        "山田太郎　様", "山田花子　様", "東京都千代田区千代田一ー一", "皇居外苑二ー一",
        "鈴木一郎", "鈴木花子", "〒一〇〇ー〇〇〇一", "電話〇三ー一二三四ー五六七八",
    };
    const QStringList digits = {"1", "0", "5", "0", "0", "1", "1", "1", "0", "0", "0", "0", "0", "1"};
    int step = 0;
    for (auto _ : state) {
        page.resize(100, 148, pixels);
        const double size = state.range(0) ? nextSize(step) : 12.0;
        page.FontName = QStringLiteral("@IPAMincho");
        double x = 92;
        for (const QString& column : columns) {
            page.FontSize = size;
            page.CurrentX = x;
            page.CurrentY = 25;
            page.PrintColumn(column);
            x -= 7.5;
        }
        page.FontName = QStringLiteral("IPAMincho");
        page.FontSize = 15;
        for (int k = 0; k < digits.size(); ++k) {
            page.CurrentX = 46 + 6.66 * (k % 7);
            page.CurrentY = k < 7 ? 12.5 : 137;
            page.PrintInline(digits[k]);
        }
        benchmark::DoNotOptimize(page.image());
    }
}

void BM_DrawPostcardPreviewSize(benchmark::State& state)
{
    // 100 x 148 mm at the postcard's preview factor 0.7 on a 96 dpi screen.
    drawPage(state, QSize(265, 391));
}

void BM_DrawPostcardScreenPage(benchmark::State& state)
{
    // The whole page at about 230 dpi, as a high-density screen draws it.
    drawPage(state, QSize(907, 1255));
}

}  // namespace

BENCHMARK(BM_MeasureNewSizeHorizontal)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MeasureNewSizeVertical)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MeasureNewAddressLine)->ArgNames({"vertical", "layout"})->ArgsProduct({{0, 1}, {0, 1}})->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MeasureNewTextHorizontal)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MeasureNewTextVertical)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawPostcardPreviewSize)->ArgName("newSize")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawPostcardScreenPage)->ArgName("newSize")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
