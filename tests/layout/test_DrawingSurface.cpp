/*
 * Tests the recording surface, which logs each text and line it is asked to draw instead of
 * drawing it, with a Pango text engine measuring IPAMincho. Each test sets the public cursor and
 * font fields, makes print or line calls, then checks how the cursor moved and what was logged.
 * The log is also read back as a rounded text dump, as JSON lines in memory or on disk, and the
 * last test draws onto a preview page image and measures its ink.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTemporaryDir>

#include "layout/PreviewPage.h"
#include "layout/RecordingSurface.h"
#include "support/InkBounds.h"
#include "platform/text/PangoTextEngine.h"

using namespace quenby;

namespace {

// Millimetres per point: an inch is 25.4 mm and 72 pt, so 15 pt is about 5.2917 mm.
constexpr double kMmPerPt = 25.4 / 72.0;
// Slack in millimetres for figures that come from the text engine's measurements; figures copied
// straight through are checked with EXPECT_DOUBLE_EQ.
constexpr double kTolerance = 0.01;

// IPAMincho: kana and kanji one em wide, one em per line.
class DrawingSurfaceTest : public ::testing::Test {
protected:
    // The engine is declared before the surface, so it is built first and is ready when the
    // surface is given it.
    DrawingSurfaceTest() : surface(engine)
    {
        surface.FontName = QStringLiteral("IPAMincho");
        surface.FontSize = 15;
    }
    // Reads FontSize at call time, so it follows later size changes: at 15 pt one em is about
    // 5.2917 mm.
    double em() const { return surface.FontSize * kMmPerPt; }

    PangoTextEngine engine;
    RecordingSurface surface;
};

TEST_F(DrawingSurfaceTest, PrintLineDrawsAtTheCursorThenStartsTheNextLine)
{
    // The record keeps the cursor as it was before the call; only afterwards does X return to 0
    // and Y drop by one line.
    surface.CurrentX = 46;
    surface.CurrentY = 12.5;
    surface.PrintLine(QStringLiteral("東京都"));
    EXPECT_DOUBLE_EQ(surface.CurrentX, 0);
    EXPECT_NEAR(surface.CurrentY, 12.5 + em(), kTolerance);

    ASSERT_EQ(surface.records().size(), 1);
    const RecordingSurface::Record& r = surface.records()[0];
    EXPECT_EQ(r.text, QStringLiteral("東京都"));
    EXPECT_EQ(r.face, QStringLiteral("IPAMincho"));
    EXPECT_DOUBLE_EQ(r.sizePt, 15);
    EXPECT_DOUBLE_EQ(r.xMm, 46);
    EXPECT_DOUBLE_EQ(r.yMm, 12.5);
    EXPECT_EQ(r.mode, TextMode::Line);
}

TEST_F(DrawingSurfaceTest, AnEmptyLineDrawsNothingAndStillMovesDownOneLine)
{
    surface.CurrentX = 20;
    surface.CurrentY = 3;
    // A null string adds no record, yet the cursor still moves as for any other line.
    surface.PrintLine(QString());
    EXPECT_TRUE(surface.records().isEmpty());
    EXPECT_DOUBLE_EQ(surface.CurrentX, 0);
    EXPECT_NEAR(surface.CurrentY, 3 + em(), kTolerance);
}

TEST_F(DrawingSurfaceTest, ALineGrowsYByItsOwnHeightInTheFontInUse)
{
    // Rule 1: the size set last is the one the next line moves by; two lines move by two.
    surface.PrintLine(QStringLiteral("山田"));
    // The first line moves Y by 5.2917 mm at 15 pt. The two-line text at 8.4 pt moves it by 2 ×
    // 2.9633 mm, about 11.218 mm in all, and is still logged as a single record.
    surface.FontSize = 8.4;
    surface.PrintLine(QStringLiteral("港区\r\n芝公園"));
    EXPECT_NEAR(surface.CurrentY, 15 * kMmPerPt + 2 * 8.4 * kMmPerPt, kTolerance);
    EXPECT_NEAR(surface.TextHeight(QStringLiteral("港区")), 8.4 * kMmPerPt, kTolerance);
    ASSERT_EQ(surface.records().size(), 2);
    EXPECT_DOUBLE_EQ(surface.records()[1].sizePt, 8.4);
    EXPECT_NEAR(surface.records()[1].yMm, 15 * kMmPerPt, kTolerance);
}

TEST_F(DrawingSurfaceTest, PrintInlineMovesXByTheTextsWidthAndKeepsY)
{
    surface.CurrentX = 46;
    surface.CurrentY = 12.5;
    // Each full-width digit is one em, so X goes from 46 to about 56.583. The half-width 3 then
    // adds 2.646 mm, and the empty text adds neither width nor a record.
    surface.PrintInline(QStringLiteral("１２"));
    EXPECT_NEAR(surface.CurrentX, 46 + 2 * em(), kTolerance);
    EXPECT_DOUBLE_EQ(surface.CurrentY, 12.5);
    surface.PrintInline(QStringLiteral("3"));  // half-width: half an em
    EXPECT_NEAR(surface.CurrentX, 46 + 2.5 * em(), kTolerance);
    surface.PrintInline(QString());
    EXPECT_NEAR(surface.CurrentX, 46 + 2.5 * em(), kTolerance);

    ASSERT_EQ(surface.records().size(), 2);
    EXPECT_EQ(surface.records()[1].mode, TextMode::Inline);
    EXPECT_NEAR(surface.records()[1].xMm, 46 + 2 * em(), kTolerance);
}

TEST_F(DrawingSurfaceTest, AColumnIsRecordedAtItsTopRightCornerAndTheCursorStays)
{
    // The face name is logged as given, "@" included. A column leaves the cursor alone, and an
    // empty column is not logged.
    surface.FontName = QStringLiteral("@IPAMincho");
    surface.FontSize = 20.16;
    surface.CurrentX = 90;
    surface.CurrentY = 25;
    surface.PrintColumn(QStringLiteral("一ー二ー三"));
    surface.PrintColumn(QString());
    EXPECT_DOUBLE_EQ(surface.CurrentX, 90);
    EXPECT_DOUBLE_EQ(surface.CurrentY, 25);
    ASSERT_EQ(surface.records().size(), 1);
    // Measured in the surface's font, five characters at 20.16 pt are 5 × 7.112 = 35.56 mm long
    // and one em, 7.112 mm, wide.
    EXPECT_EQ(surface.records()[0].mode, TextMode::Column);
    EXPECT_EQ(surface.records()[0].face, QStringLiteral("@IPAMincho"));
    // The column's length and breadth in the surface's own font.
    EXPECT_NEAR(surface.TextWidth(QStringLiteral("一ー二ー三")), 5 * 20.16 * kMmPerPt, kTolerance);
    EXPECT_NEAR(surface.TextHeight(QStringLiteral("一ー二ー三")), 20.16 * kMmPerPt, kTolerance);
}

TEST_F(DrawingSurfaceTest, TheDumpShowsOneRoundedLinePerText)
{
    // The dump rounds to two decimals: 46.004 becomes 46.00, 20.157 becomes 20.16, and -0.004
    // becomes 0.00 with no sign. The inline record keeps the face in use when it was drawn, and CR
    // LF is written escaped so that each record stays on one line.
    surface.CurrentX = 46.004;
    surface.CurrentY = 12.5;
    surface.PrintInline(QStringLiteral("1"));
    surface.FontName = QStringLiteral("@IPAMincho");
    surface.FontSize = 20.157;
    surface.CurrentX = 90;
    surface.CurrentY = -0.004;
    surface.PrintColumn(QStringLiteral("港区\r\n芝"));
    EXPECT_EQ(surface.dump(), QStringLiteral("inline IPAMincho 15.00pt x=46.00 y=12.50 1\n"
                                             "column @IPAMincho 20.16pt x=90.00 y=0.00 港区\\r\\n芝\n"));
}

TEST_F(DrawingSurfaceTest, JsonLinesCarryEveryTextWithEscapesAndThreeDecimals)
{
    // Places are cut to three decimals and lose trailing zeros, so 10.12345 becomes 10.123, 2
    // stays 2 and 11.7604 becomes 11.76. Quotes, backslashes, tabs and CR LF are escaped.
    surface.CurrentX = 10.12345;
    surface.CurrentY = 2;
    surface.PrintLine(QStringLiteral("\"様\"\\\t"));
    surface.FontName = QStringLiteral("@IPAMincho");
    surface.FontSize = 11.7604;
    surface.CurrentX = 87.64;
    surface.CurrentY = 25;
    surface.PrintColumn(QStringLiteral("一\r\n二"));
    EXPECT_EQ(surface.jsonLines(),
              QByteArray("{\"text\": \"\\\"様\\\"\\\\\\t\", \"face\": \"IPAMincho\", \"size_pt\": 15, "
                         "\"x_mm\": 10.123, \"y_mm\": 2, \"mode\": \"line\"}\n"
                         "{\"text\": \"一\\r\\n二\", \"face\": \"@IPAMincho\", \"size_pt\": 11.76, "
                         "\"x_mm\": 87.64, \"y_mm\": 25, \"mode\": \"column\"}\n"));
}

TEST_F(DrawingSurfaceTest, JsonLinesLeaveOutTextsThatNoPageDraws)
{
    // An offset typed as "1e308" moves a text past the largest double; only finite places are
    // written, each as a number JSON can read.
    const double inf = std::numeric_limits<double>::infinity();
    // Adding 1e308 to itself overflows to infinity. An infinite or NaN place or size leaves the
    // JSON empty even though the record exists, while large finite values come out in exponent
    // form.
    const struct {
        double x, y, size;
        const char* line;  // nullptr: no line at all
    } cases[] = {
        {1e308 + 1e308, 5, 15, nullptr},
        {40, -inf, 15, nullptr},
        {std::nan(""), 5, 15, nullptr},
        {40, 5, inf, nullptr},
        {1e308, 5, 15, "\"x_mm\": 1e+308, \"y_mm\": 5"},
        {-2.5e20, 1e15, 15, "\"x_mm\": -2.5e+20, \"y_mm\": 1e+15"},
        {40, 5.0004, 15, "\"x_mm\": 40, \"y_mm\": 5"},
    };
    for (const auto& c : cases) {
        // Cleared before each case, so each JSON output holds only that case's record; the face
        // set by the fixture stays.
        surface.clear();
        surface.FontSize = c.size;
        surface.CurrentX = c.x;
        surface.CurrentY = c.y;
        surface.PrintColumn(QStringLiteral("東"));
        ASSERT_EQ(surface.records().size(), 1);
        const QByteArray json = surface.jsonLines();
        if (!c.line) {
            EXPECT_TRUE(json.isEmpty()) << json.toStdString();
            continue;
        }
        EXPECT_TRUE(json.contains(c.line)) << json.toStdString();
        QJsonParseError error;
        QJsonDocument::fromJson(json, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    }
}

TEST_F(DrawingSurfaceTest, JsonLinesAreWrittenWholeOrAnErrorIsReturned)
{
    surface.PrintLine(QStringLiteral("東京"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page.jsonl"));
    // An empty optional means the file was written, and its bytes match jsonLines().
    EXPECT_EQ(surface.writeJsonLines(path), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), surface.jsonLines());

    // A directory that does not exist makes the write fail.
    const std::optional<QString> error = surface.writeJsonLines(dir.filePath(QStringLiteral("missing/page.jsonl")));
    ASSERT_TRUE(error.has_value());
    // The reason as the system gives it; the caller names the file in its own message.
    EXPECT_FALSE(error->isEmpty());
}

// Lines are kept in their own list: they do not move the cursor, they stay out of the text dump,
// and clear() empties them too.
TEST_F(DrawingSurfaceTest, ALineIsRecordedApartFromTheTextsWithItsWidthAndTheCursorStays)
{
    surface.CurrentX = 3;
    surface.CurrentY = 4;
    surface.LineWidthMm = 0.25;
    surface.Line(10, 20, 10, 35.5);
    surface.PrintInline(QStringLiteral("東"));
    ASSERT_EQ(surface.lines().size(), 1);
    const auto& line = surface.lines()[0];
    EXPECT_EQ(line.x1Mm, 10);
    EXPECT_EQ(line.y1Mm, 20);
    EXPECT_EQ(line.x2Mm, 10);
    EXPECT_EQ(line.y2Mm, 35.5);
    EXPECT_EQ(line.widthMm, 0.25);
    ASSERT_EQ(surface.records().size(), 1);
    EXPECT_NEAR(surface.records()[0].xMm, 3, kTolerance);
    EXPECT_FALSE(surface.dump().contains(QStringLiteral("35.5")));
    surface.clear();
    EXPECT_TRUE(surface.lines().isEmpty());
}

TEST_F(DrawingSurfaceTest, ThePreviewPageDrawsALineAndAnImageHandedOutKeepsItsPixels)
{
    PreviewPage page(engine);
    // At 400 × 592 px for 100 × 148 mm the page has 4 px per mm. A 1 mm line at x = 10 should ink
    // 9.5 to 10.5 mm, with 0.3 mm allowed for pixel rounding.
    page.resize(100, 148, QSize(400, 592));
    const QImage before = page.image();
    page.LineWidthMm = 1;
    page.Line(10, 20, 10, 60);
    const QRectF ink = test::InkBoundsMm(page.image(), 4, 4);
    EXPECT_NEAR(ink.left(), 9.5, 0.3);
    EXPECT_NEAR(ink.right(), 10.5, 0.3);
    EXPECT_NEAR(ink.top(), 20, 0.3);
    EXPECT_NEAR(ink.bottom(), 60, 0.3);
    // The image taken before the line was drawn must still be blank.
    EXPECT_TRUE(test::InkBoundsMm(before, 4, 4).isEmpty());
}

}  // namespace
