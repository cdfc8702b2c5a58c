#include <benchmark/benchmark.h>

#include <QtMath>

#include "base/PaperCatalogue.h"
#include "layout/HorizontalLayout.h"
#include "layout/PreparedSheet.h"
#include "layout/PreviewComposer.h"
#include "layout/RecordingSurface.h"
#include "platform/text/PangoTextEngine.h"

using namespace quenby;

namespace {

// Text the simulated user types, a mix of kanji, kana, full-width and half-width characters so
// that each keystroke changes the widest line's width by a different amount.
const QString kTyping = QStringLiteral(
    "東京都千代田区丸の内二丁目7番2号ＪＰタワー12階 営業部 大阪府大阪市北区梅田3-1-1 "
    "ｸﾞﾗﾝﾌﾛﾝﾄ南館 北海道札幌市中央区北五条西4丁目 Sapporo Building 5F 福岡県福岡市博多区");

// Picture2's size at the screen's logical 96 dpi: the paper shrunk by its preview factor.
QSize previewPixels(const PaperEntry& paper)
{
    const double pxPerMm = 96 / 25.4;
    return QSize(qRound(paper.widthMm * paper.previewScale * pxPerMm),
                 qRound(paper.heightMm * paper.previewScale * pxPerMm));
}

AddressSheet filledSheet(int paper)
{
    AddressSheet sheet;
    sheet.direction = WritingDirection::Horizontal;
    sheet.paper = PaperCatalogue::entry(paper);
    sheet.face = QStringLiteral("IPAMincho");
    sheet.ticked = {true, true, false};
    sheet.addressee = {QStringLiteral("100-0005"), QString(), QStringLiteral("丸の内ビルディング"),
                   QStringLiteral("株式会社 見本商事 総務部"), QStringLiteral("山田 太郎"), QStringLiteral("山田 花子")};
    sheet.honorifics = {QStringLiteral("様"), QStringLiteral("様")};
    sheet.sender = {QStringLiteral("530-0001"), QStringLiteral("大阪府大阪市北区梅田一丁目1番3号"),
                   QStringLiteral("大阪駅前第3ビル 10階"), QStringLiteral("佐藤 一郎"), QStringLiteral("佐藤 二郎"),
                   QStringLiteral("TEL 06-0000-0000")};
    return sheet;
}

// The inputs after keystroke n. Address line 1 grows by one character per keystroke and is
// wider than the fit limit, so the whole addressee block gets a new size each time; a name and a
// sender line change with it. Each text recurs only after thousands of keystrokes, so the text
// engine shapes it afresh as it would while the user types.
void type(AddressSheet& sheet, qsizetype n)
{
    const qsizetype shortest = 24;
    const qsizetype span = 60;
    const qsizetype start = (n / span) % (kTyping.size() - shortest - span);
    const qsizetype length = shortest + n % span;
    sheet.addressee[1] = kTyping.mid(start, length);
    sheet.addressee[5] = kTyping.mid((start + length) % 40, 3 + n % 5);
    sheet.sender[2] = kTyping.mid((start + length / 2) % 60, 12);
}

// One preview redraw per keystroke: the sheet prepared, then drawn into the preview's image.
void BM_RedrawPreview(benchmark::State& state)
{
    const int paperIndex = int(state.range(0));
    const PaperEntry paper = PaperCatalogue::entry(paperIndex);
    const QSize pixels = previewPixels(paper);
    PangoTextEngine engine;
    PreviewComposer composer(engine);
    AddressSheet sheet = filledSheet(paperIndex);

    double lastSize = 0;
    int64_t newSizes = 0;
    qsizetype typed = 0;
    for (auto _ : state) {
        type(sheet, typed++);
        const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
        QImage preview = composer.compose({sheet, prepared}, pixels);
        benchmark::DoNotOptimize(preview.constBits());
        if (prepared.addressee[1].FontSize() != lastSize)
            ++newSizes;
        lastSize = prepared.addressee[1].FontSize();
    }
    // The share of redraws whose fit rule gave the addressee a size other than the last one.
    state.counters["new_size"] = double(newSizes) / double(state.iterations());
}

// Where the time of a redraw goes: the same keystrokes laid out on a recording surface measure
// and place every text without painting a pixel.
void BM_LayoutWithoutPainting(benchmark::State& state)
{
    const int paperIndex = int(state.range(0));
    const PaperEntry paper = PaperCatalogue::entry(paperIndex);
    PangoTextEngine engine;
    PrintOffsets offsets;
    AddressSheet sheet = filledSheet(paperIndex);

    qsizetype typed = 0;
    for (auto _ : state) {
        type(sheet, typed++);
        const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
        const LayoutContext context{sheet, paper.layoutWidthMm, paper.layoutHeightMm, offsets, prepared};
        RecordingSurface surface(engine);
        LayoutHorizontal(context, surface);
        benchmark::DoNotOptimize(surface.records().data());
    }
}

// ... and a redraw with both blocks off: the page's pixels and nothing else.
void BM_BlankPage(benchmark::State& state)
{
    const int paperIndex = int(state.range(0));
    const PaperEntry paper = PaperCatalogue::entry(paperIndex);
    PangoTextEngine engine;
    PreviewComposer composer(engine);
    AddressSheet sheet = filledSheet(paperIndex);
    sheet.ticked = {false, false, false};

    for (auto _ : state) {
        QImage preview = composer.compose({sheet, PrepareSheet(sheet, 0, engine)}, previewPixels(paper));
        benchmark::DoNotOptimize(preview.constBits());
    }
}

void Papers(benchmark::internal::Benchmark* b)
{
    b->ArgName("paper")
        ->Arg(PaperCatalogue::kOfficialPostcard)
        ->Arg(PaperCatalogue::kSquareEnvelope2)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_RedrawPreview)->Apply(Papers);
BENCHMARK(BM_LayoutWithoutPainting)->Apply(Papers);
BENCHMARK(BM_BlankPage)->Apply(Papers);

}  // namespace

BENCHMARK_MAIN();
