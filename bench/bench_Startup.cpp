#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/core/Environment.h"
#include "platform/text/FontconfigFaceList.h"
#include "platform/text/PangoTextEngine.h"
#include "platform/printing/CupsPrinterService.h"
#include "platform/widgets/QtDesktopLauncher.h"
#include "platform/widgets/QtPrompter.h"
#include "shell/Form1.h"

namespace {

// The face-list scan of start-up: every fontconfig family, its GSUB looked up for vertical
// forms. Argument 0: no cache, every font opened (a first start); 1: the cache of the run
// before (every later start).
void BM_FaceListScan(benchmark::State& state)
{
    QTemporaryDir dir;
    const quenby::FontconfigFaceList faceList(state.range(0) ? dir.filePath(QStringLiteral("faces.txt")) : QString());
    qsizetype faces = faceList.faces().size();
    for (auto _ : state) {
        const QStringList list = faceList.faces();
        faces = list.size();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["faces"] = double(faces);
}
BENCHMARK(BM_FaceListScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What main() does from the real platform parts to the first activation of the shown window,
// the first preview included. A first start: no settings in the temporary data folder.
void BM_StartUpToShownWindow(benchmark::State& state)
{
    const quenby::Environment environment = quenby::Environment::fromSystem(QApplication::arguments());
    for (auto _ : state) {
        quenby::QtPrompter prompter;
        quenby::FontconfigFaceList faceList;
        quenby::PangoTextEngine engine;
        quenby::CupsPrinterService printer;
        quenby::QtDesktopLauncher launcher;
        quenby::Form1 form(environment, prompter, faceList, engine, printer, launcher);
        form.show();
        QApplication::setActiveWindow(&form);
        const QDeadlineTimer deadline(5000);
        while (!form.document().DrawingEnabled() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!form.document().DrawingEnabled()) {
            state.SkipWithError("the window was not activated");
            break;
        }
        state.PauseTiming();
        form.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
