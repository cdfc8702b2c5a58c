/*
 * Times how long the settings and sender files take to save and restore, against a restore target
 * that accepts every value. Each benchmark makes its own temporary folder and writes its input
 * there before the timed loop, so the loop times only saving, restoring or reading. Restoring
 * drives an AcceptingInputs whose call count goes to DoNotOptimize, so the restoring work is kept.
 * The damaged cases time restoring against ten megabytes of a single byte, or a huge escaped first
 * line followed by the typical settings' other lines.
 */
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "base/TextFile.h"
#include "document/SenderFile.h"
#include "document/SettingsFile.h"

namespace {

using namespace quenby;

// Takes every value, as the main window does with a file it wrote itself.
class AcceptingInputs : public SettingsRestoreTarget {
public:
    // Counts every setter call across one restore; passed to DoNotOptimize so the restore is not
    // optimised away.
    int calls = 0;
    bool setTextIchi(int, const QString&) override { return ++calls; }
    // Two fixed face names, one of which matches the ComboFont that Typical() saves.
    QStringList fontEntries() const override { return {QStringLiteral("IPAゴシック"), QStringLiteral("IPA明朝")}; }
    bool selectFont(int) override { return ++calls; }
    bool setComboKeisyou(int, const QString&) override { return ++calls; }
    bool setText1(int, const QString&) override { return ++calls; }
    bool setComboStm(const QString&) override { return ++calls; }
    bool setDirection(int) override { return ++calls; }
    bool setCheckS(int, int) override { return ++calls; }
    bool setLabelStmCo(int) override { return ++calls; }
    bool setTextPt(int, const QString&) override { return ++calls; }
    bool setTextPy(int, const QString&) override { return ++calls; }
    bool setTextPs(int, const QString&) override { return ++calls; }
    bool setPaper(int) override { return ++calls; }
    bool setCheckAutoKanjiCancel(int) override { return ++calls; }
};

// A version label padded with spaces, a font from the list above, and six Text1 fields that
// include empty strings and 𠮷, a character outside the Basic Multilingual Plane, so saving meets
// both empty values and surrogate pairs.
SettingsValues Typical()
{
    SettingsValues v;
    v.LabelVVer = QStringLiteral("Ver. 23.00     ");
    v.ComboFont = QStringLiteral("IPA明朝");
    v.Text1 = {QStringLiteral("1050011"), QStringLiteral("東京都港区芝公園4-2-8"), QString(),
               QStringLiteral("𠮷野ビル 3F"), QStringLiteral("山田 太郎"), QString()};
    return v;
}

void BM_SaveSettings(benchmark::State& state)
{
    // The folder and the file in it are removed when the benchmark function returns.
    QTemporaryDir dir;
    const QString path = SettingsFile::path(dir.path());
    const SettingsValues values = Typical();
    for (auto _ : state)
        benchmark::DoNotOptimize(SettingsFile::save(path, values));
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

void BM_RestoreSettings(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = SettingsFile::path(dir.path());
    // The file is written once, outside the timed loop, so each iteration times only the restore.
    if (SettingsFile::save(path, Typical()))
        state.SkipWithError("cannot write the settings file");
    for (auto _ : state) {
        // A fresh target for each iteration, so calls counts a single restore.
        AcceptingInputs inputs;
        SettingsFile::restore(path, inputs);
        benchmark::DoNotOptimize(inputs.calls);
    }
}
BENCHMARK(BM_RestoreSettings)->Unit(benchmark::kMicrosecond);

// Start-up with a damaged settings file of ten megabytes: one long line, or line ends only.
void BM_RestoreDamagedSettings(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = SettingsFile::path(dir.path());
    QFile file(path);
    // state.range(0) is the byte that is repeated. 'x' gives one 10,485,760-byte line with no line
    // end. '\r' gives 10,485,760 line ends.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(10 * 1024 * 1024, char(state.range(0)))) < 0)
        state.SkipWithError("cannot write the damaged file");
    file.close();
    for (auto _ : state) {
        AcceptingInputs inputs;
        SettingsFile::restore(path, inputs);
        benchmark::DoNotOptimize(inputs.calls);
    }
}
BENCHMARK(BM_RestoreDamagedSettings)->Arg('x')->Arg('\r')->Unit(benchmark::kMillisecond);

// A settings file whose first line, which restoring ignores, holds ten megabytes of escapes:
// restored as today (every line decoded), and read as a reader that skips that line would.
void BM_HugeFirstLine(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = SettingsFile::path(dir.path());
    QStringList lines = SettingsFile::lines(Typical());
    QFile file(path);
    // 10 * 1024 * 1024 / 9 = 1,165,084 copies of the nine-byte escape make 10,485,756 bytes on the
    // first line.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray("&#x1F600;").repeated(10 * 1024 * 1024 / 9)) < 0)
        state.SkipWithError("cannot write the damaged file");
    // Starting at 1 drops the first generated line, so the escapes stand in its place and the rest
    // follow behind CRLF line ends.
    for (qsizetype i = 1; i < lines.size(); ++i)
        file.write("\r\n" + lines[i].toLatin1());
    file.close();
    // With argument 1, a reader skips the first line and only counts the lines after it; with 0,
    // the full restore decodes every line.
    const bool skip = state.range(0) == 1;
    for (auto _ : state) {
        if (skip) {
            TextFileReader reader(path, EscapedText::Unescape);
            reader.skipLine();
            int count = 0;
            while (reader.readLine())
                ++count;
            benchmark::DoNotOptimize(count);
        } else {
            AcceptingInputs inputs;
            SettingsFile::restore(path, inputs);
            benchmark::DoNotOptimize(inputs.calls);
        }
    }
}
BENCHMARK(BM_HugeFirstLine)->ArgName("skip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadSenderFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = SenderFile::path(dir.path(), 1);
    // Writes Typical().Text1 as sender file 1 before timing.
    if (SenderFile::write(path, Typical().Text1))
        state.SkipWithError("cannot write the sender file");
    for (auto _ : state)
        benchmark::DoNotOptimize(SenderFile::read(path));
}
BENCHMARK(BM_ReadSenderFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
