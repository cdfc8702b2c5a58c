/*
 * Measures how long a printer document takes to lay out and finish many copies of one horizontal
 * postcard, upright or landscape. The sheet is prepared once with the Pango engine; each iteration
 * then builds a fresh PrinterDocument for a 100 × 148 mm page, has DrawCopies run the horizontal
 * layout once per page, and finishes it into a PDF whose size is reported with the time per page.
 */
#include <benchmark/benchmark.h>

#include "OffscreenBenchmarkMain.h"
#include "base/PaperCatalogue.h"
#include "layout/HorizontalLayout.h"
#include "layout/PreparedSheet.h"
#include "layout/RecordingSurface.h"
#include "platform/text/PangoTextEngine.h"
#include "print/PrintCopies.h"
#include "print/PrinterDocument.h"

using namespace quenby;

namespace {

// Every addressee and sender field is filled, without line breaks, so each page places a full set
// of texts.
AddressSheet FilledSheet()
{
    AddressSheet sheet;
    sheet.direction = WritingDirection::Horizontal;
    sheet.paper = PaperCatalogue::entry(PaperCatalogue::kOfficialPostcard);
    sheet.face = QStringLiteral("IPAMincho");
    sheet.addressee = {QStringLiteral("105-0011"), QStringLiteral("東京都港区芝公園4-2-8"),
                   QStringLiteral("東京タワー事務所棟3階"), QStringLiteral("総務部管理課"),
                   QStringLiteral("株式会社東京タワー"), QStringLiteral("山田太郎")};
    sheet.honorifics = {QStringLiteral("御中"), QStringLiteral("様")};
    sheet.sender = {QStringLiteral("〒100-0001"), QStringLiteral("東京都千代田区千代田1-1"),
                   QStringLiteral("千代田ハイツ101号"), QStringLiteral("鈴木一郎"), QStringLiteral("鈴木花子"),
                   QStringLiteral("電話03-1234-5678")};
    return sheet;
}

// Only the orientation varies; the paper stays 100 × 148 mm with 3.4 mm margins on each side.
PrinterPage PostcardPage(PageOrientation orientation)
{
    PrinterPage page;
    page.printer = QStringLiteral("bench");
    page.paperNumber = 43;
    page.media = QStringLiteral("jpn_hagaki_100x148mm");
    page.paperWidthMm = 100;
    page.paperHeightMm = 148;
    page.margins = {3.4, 3.4, 3.4, 3.4};
    page.orientation = orientation;
    return page;
}

// A document of `pages` copies of one address in horizontal writing, as a group print or many
// copies produce: the sheet is prepared once, then every page is laid out on the
// printer document, and the document is finished into its PDF.
void PrinterDocumentOfCopies(benchmark::State& state, PageOrientation orientation)
{
    const int pages = int(state.range(0));
    PangoTextEngine engine;
    const AddressSheet sheet = FilledSheet();
    // The sheet is prepared outside the loop, so the timing covers only the per-page layout and
    // the PDF.
    const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
    PrintOffsets offsets;
    // The 100 × 148 size matches the page's paper, and the Print pass lays out for the printer
    // document.
    const LayoutContext printing{sheet, 100, 148, offsets, prepared, LayoutPass::Print};

    qsizetype bytes = 0;
    for (auto _ : state) {
        // A new document each iteration keeps pages from piling up across iterations.
        PrinterDocument document(engine, PostcardPage(orientation));
        DrawCopies(document, pages, [&](PrinterDocument& page) { LayoutHorizontal(printing, page); });
        if (document.finish())
            state.SkipWithError("the document could not be finished");
        bytes = document.pdf().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pdf_kib"] = double(bytes) / 1024;
    // The pages are multiplied by the iterations, divided by the time and inverted into time per
    // page: an iteration of 1000 pages that takes 2 s gives 2 ms per page.
    state.counters["us_per_page"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate
                                                                          | benchmark::Counter::kInvert);
}

}  // namespace

// Upright runs both 1 and 1000 pages, so the fixed cost of a document can be told from the cost of
// each page; only the aggregates of three repetitions are reported.
BENCHMARK_CAPTURE(PrinterDocumentOfCopies, Upright, PageOrientation::Portrait)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(PrinterDocumentOfCopies, Landscape, PageOrientation::Landscape)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

QUENBY_OFFSCREEN_BENCHMARK_MAIN()
