#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <sys/resource.h>

#include "GroupEntries.h"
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
    qint64 lastBytes = 0;

    std::optional<Error> submit(const PrinterPage&, const QString&, QIODevice& pdf) override
    {
        // Read as a print system reads it.
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        lastBytes = 0;
        for (qint64 n; (n = pdf.read(chunk.data(), chunk.size())) > 0;)
            lastBytes += n;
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

// A stamp-text picture of 600 x 200 pixels at 300 dpi, as the stamp tool makes them: red
// strokes on white, saved where the document takes it from.
bool SaveStampPicture(const QString& folder)
{
    QImage picture(600, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if ((x / 20 + y / 25) % 3 == 0 && (x * 7 + y * 3) % 11 < 6)
                picture.setPixel(x, y, qRgb(200, 20 + (x + y) % 40, 30));
        }
    }
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(11811);
    return picture.save(folder + QStringLiteral("/mquen.sys"), "PNG");
}

// A group of different addresses in one document, as the batch prints it: for every entry the
// addressee is loaded as one edit (which prepares the sheet; the preview is held) and its page
// is drawn with the set-up's offsets; then the document is finished and handed over. Arguments:
// the direction (0 vertical, 1 horizontal), the pages, and whether the stamp is shown. Every
// iteration prints entries not printed before, so no line is shaped already.
void ThousandDifferentAddresses(benchmark::State& state)
{
    const int pages = int(state.range(1));
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document(engine, prompter);
    FillDocument(document, int(state.range(0)));
    QTemporaryDir data;
    if (state.range(2) != 0) {
        document.setDataFolder(data.path());
        if (!SaveStampPicture(data.path()) || !document.placeStamp()) {
            state.SkipWithError("the stamp could not be placed");
            return;
        }
    }
    DiscardingPrinter printer;
    PrintChoice choice;
    choice.paperSettingText = QStringLiteral("000 Auto-1");
    const std::array<QString, 2> honorifics{QStringLiteral("御中"), QStringLiteral("様")};
    int n = 0;
    for (auto _ : state) {
        const PrintSetupResult setup = PrintCommand::setUp(document, printer, choice);
        PrintJob job(printer, engine);
        PrinterDocument& page = job.begin();
        const AddressDocument::PreviewPause pause(document);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                page.newPage();
            document.loadAddressee(bench::GroupEntry(n++), honorifics);
            PrintCurrentAddress(page, document, setup, 1);
        }
        if (job.end())
            state.SkipWithError("the job was refused");
    }
    state.counters["pdf_kib"] = double(printer.lastBytes) / 1024;
    state.counters["per_page"] =
        benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The process's peak so far: a figure of this run alone only when it runs alone
    // (--benchmark_filter), as the memory comparison of 1,000 and 10,000 pages does.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mib"] = double(usage.ru_maxrss) / 1024;
}

}  // namespace

BENCHMARK(PrintOnePostcard)->ArgName("vertical0_horizontal1")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandDifferentAddresses)
    ->ArgNames({"vertical0_horizontal1", "pages", "stamp"})
    ->Args({0, 1000, 0})
    ->Args({1, 1000, 0})
    ->Args({0, 1000, 1})
    ->Args({1, 1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// The memory of a long group: run each alone and compare peak_rss_mib.
BENCHMARK(ThousandDifferentAddresses)
    ->Name("GroupMemory")
    ->ArgNames({"vertical0_horizontal1", "pages", "stamp"})
    ->Args({0, 1000, 0})
    ->Args({0, 10000, 0})
    ->Args({0, 1000, 1})
    ->Args({0, 10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

QUENBY_OFFSCREEN_BENCHMARK_MAIN()
