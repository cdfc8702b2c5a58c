// Every paper in both writing directions, preview pass and print pass, recorded as the recording
// surface's dump and compared byte for byte with the files in tests/golden. They guard changes
// that must leave every figure where it was: a file that differs names the first line that moved.
//
// To record them again on purpose, after a change that is meant to move a figure:
//     QUENBY_UPDATE_GOLDEN=1 build/tests/tests_layout --gtest_filter='GoldenLayouts*'
// rewrites the files in the source tree; the diff of tests/golden then shows what moved.
//
// The address is the benchmarks' filled sheet in IPAMincho. A landscape paper in vertical
// writing is laid out as the program lays it out after a direction switch: the refusal of such
// a paper belongs to the paper selection, not to the layouts.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include "FilledSheets.h"
#include "base/PaperCatalogue.h"
#include "base/WholeFile.h"
#include "layout/HorizontalLayout.h"
#include "layout/PreviewComposer.h"
#include "layout/RecordingSurface.h"
#include "layout/VerticalPrintLayout.h"
#include "platform/text/PangoTextEngine.h"

using namespace quenby;

namespace {

enum class Direction { Vertical = 0, Horizontal = 1 };

QString GoldenPath(int paper, Direction direction, const char* pass)
{
    return QStringLiteral(QUENBY_GOLDEN_DIR "/paper%1-%2-%3.txt")
        .arg(paper, 2, 10, QLatin1Char('0'))
        .arg(direction == Direction::Vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"))
        .arg(QLatin1String(pass));
}

struct Dumps {
    QByteArray preview;
    QByteArray print;
};

// The preview pass of the prepared sheet, with no sender offset typed; then the print pass of the
// same prepared sheet, with the whole-layout offsets a printer set-up could give.
Dumps LayOut(const TextEngine& engine, int paper, Direction direction)
{
    AddressSheet sheet = bench::FilledVerticalSheet(paper);
    sheet.direction = direction == Direction::Vertical ? WritingDirection::Vertical : WritingDirection::Horizontal;
    const PreparedSheet prepared = PrepareSheet(sheet, 0, engine);
    RecordingSurface surface(engine);
    PreviewComposer(engine).composeOn(surface, {sheet, prepared});
    Dumps dumps;
    dumps.preview = surface.dump().toUtf8();

    PrintOffsets offsets = prepared.previewOffsets;
    offsets.OffsetTopMm = 1.5f;
    offsets.OffsetLeftMm = -2;
    const LayoutContext context{sheet,   sheet.paper.layoutWidthMm, sheet.paper.layoutHeightMm,
                                offsets, prepared,                  LayoutPass::Print};
    surface.clear();
    if (direction == Direction::Vertical)
        LayoutVerticalPrint(context, surface);
    else
        LayoutHorizontal(context, surface);
    dumps.print = surface.dump().toUtf8();
    return dumps;
}

// The first line where the two texts part, for the failure message.
std::string FirstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray w = want.value(i, "<end of file>");
        const QByteArray g = got.value(i, "<end of dump>");
        if (w != g)
            return "line " + std::to_string(i + 1) + "\n  expected: " + w.toStdString() + "\n  actual:   " + g.toStdString();
    }
    return "no line differs";
}

void Compare(const QString& path, const QByteArray& actual)
{
    if (qEnvironmentVariableIsSet("QUENBY_UPDATE_GOLDEN")) {
        const auto error = WriteWholeFile(path, actual);
        ASSERT_FALSE(error) << path.toStdString() << ": " << error->toStdString();
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << path.toStdString() << " is missing; QUENBY_UPDATE_GOLDEN=1 records it";
    const QByteArray expected = file.readAll();
    EXPECT_FALSE(actual.isEmpty()) << path.toStdString();
    EXPECT_TRUE(expected == actual) << path.toStdString() << " differs at " << FirstDifference(expected, actual);
}

TEST(GoldenLayouts, EveryPaperInBothDirectionsAndBothPassesIsAsRecorded)
{
    PangoTextEngine engine;
    for (int paper = 0; paper < PaperCatalogue::kCount; ++paper) {
        for (const Direction direction : {Direction::Vertical, Direction::Horizontal}) {
            const Dumps dumps = LayOut(engine, paper, direction);
            Compare(GoldenPath(paper, direction, "preview"), dumps.preview);
            Compare(GoldenPath(paper, direction, "print"), dumps.print);
        }
    }
}

}  // namespace
