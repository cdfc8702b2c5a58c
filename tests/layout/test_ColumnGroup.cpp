/*
 * Checks the fitting and drawing of vertical text columns. ColumnGroup::fitTo scales the font
 * sizes of three MeasuredText slots by one common factor, just enough for the longest column to
 * fit the length available. SplitColumns and LineBreakCount cut a caption at each CRLF.
 * DrawColumns records each non-empty column in the given face and size at its top-right corner.
 */
#include <gtest/gtest.h>

#include "layout/ColumnGroup.h"
#include "layout/RecordingSurface.h"
#include "platform/text/PangoTextEngine.h"

using namespace quenby;

namespace {

constexpr double kTolerance = 0.01;
// One point is 1/72 inch, about 0.3528 mm.
constexpr double kMmPerPt = 25.4 / 72.0;

// Ten kanji, ten em long in IPAMincho's vertical face.
const QString kTenEm = QStringLiteral("一二三四五六七八九十");

class ColumnGroupTest : public ::testing::Test {
protected:
    // Slots whose columns are the given lengths in mm.
    void setLengths(std::initializer_list<double> lengthsMm)
    {
        size_t i = 0;
        for (const double length : lengthsMm) {
            members[i].setFontName(QStringLiteral("@IPAMincho"));
            members[i].setCaption(kTenEm);
            // Ten one-em characters span ten times the size in mm, so 80 mm needs about 80 / 3.528
            // = 22.68 pt.
            members[i].setFontSize(length / (10 * kMmPerPt));
            ++i;
        }
    }

    PangoTextEngine engine;
    // The group holds pointers into this array, whose elements stay put for the fixture's
    // lifetime.
    std::array<MeasuredText, 3> members{MeasuredText(&engine), MeasuredText(&engine), MeasuredText(&engine)};
    ColumnGroup group{&members[0], &members[1], &members[2]};
};

}  // namespace

TEST_F(ColumnGroupTest, ShrinksEveryColumnByTheFactorOfTheLongest)
{
    setLengths({80, 120, 60});
    const double before[] = {members[0].FontSize(), members[1].FontSize(), members[2].FontSize()};
    // The longest column, 120 mm, sets the factor 98/120 ≈ 0.8167, and all three sizes are
    // multiplied by it.
    const double factor = group.fitTo(98);
    EXPECT_NEAR(factor, 98.0 / 120, 1e-4);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(members[i].FontSize(), before[i] * factor);
    EXPECT_NEAR(members[0].Width(), 80 * 98.0 / 120, kTolerance);
    EXPECT_NEAR(members[1].Width(), 98, kTolerance);
    EXPECT_NEAR(members[2].Width(), 60 * 98.0 / 120, kTolerance);
}

TEST_F(ColumnGroupTest, KeepsTheSizesWhenEveryColumnFits)
{
    // The third slot gets size 0 and then an empty caption, so only two columns have any length.
    setLengths({80, 98, 0});
    members[2].setCaption(QString());
    const double exact = members[1].Width();
    const double before = members[1].FontSize();
    // A column exactly as long as the length available is not shrunk.
    EXPECT_EQ(group.fitTo(exact), 1);
    EXPECT_EQ(members[1].FontSize(), before);
    // Just one representable step shorter than the exact length already triggers shrinking.
    EXPECT_LT(group.fitTo(std::nextafter(exact, 0.0)), 1);
}

TEST_F(ColumnGroupTest, NothingShrinksWithoutAnyLengthAvailable)
{
    setLengths({80, 120, 60});
    const double before = members[1].FontSize();
    // When no length is available, or it is negative, fitTo returns 1 and leaves the sizes
    // untouched.
    for (const double available : {0.0, -22.0}) {
        EXPECT_EQ(group.fitTo(available), 1) << available;
        EXPECT_EQ(members[1].FontSize(), before);
    }
}

TEST(SplitColumns, CutsAtEveryLineBreak)
{
    const struct {
        QString caption;
        QStringList lines;
        int breaks;
    } cases[] = {
        {QStringLiteral("港区"), {QStringLiteral("港区")}, 0},
        {QString(), {QString()}, 0},
        {QStringLiteral("港区\r\n芝公園"), {QStringLiteral("港区"), QStringLiteral("芝公園")}, 1},
        {QStringLiteral("一\r\n二\r\n三"), {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}, 2},
        {QStringLiteral("太郎　\r\n"), {QStringLiteral("太郎　"), QString()}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitColumns(c.caption), c.lines) << c.caption.toStdString();
        EXPECT_EQ(LineBreakCount(c.caption), c.breaks) << c.caption.toStdString();
    }
}

TEST(DrawColumns, PlacesEachColumnByItsTopRightCorner)
{
    PangoTextEngine engine;
    RecordingSurface surface(engine);
    surface.FontName = QStringLiteral("IPAMincho");
    // Each entry gives a caption and the x and y of its top-right corner in mm; the face passed
    // here, not the surface's FontName, is recorded.
    DrawColumns(surface, QStringLiteral("@IPAMincho"), 20.16,
                {{QStringLiteral("東京都"), 90, 25}, {QString(), 80, 25}, {QStringLiteral("港区"), 75.78, 30}});
    ASSERT_EQ(surface.records().size(), 2) << "an empty column draws nothing";
    const struct {
        QString text;
        double x;
        double y;
    } expected[] = {{QStringLiteral("東京都"), 90, 25}, {QStringLiteral("港区"), 75.78, 30}};
    for (int i = 0; i < 2; ++i) {
        const RecordingSurface::Record& r = surface.records()[i];
        EXPECT_EQ(r.text, expected[i].text);
        EXPECT_EQ(r.face, QStringLiteral("@IPAMincho"));
        EXPECT_EQ(r.mode, TextMode::Column);
        EXPECT_DOUBLE_EQ(r.sizePt, 20.16);
        EXPECT_DOUBLE_EQ(r.xMm, expected[i].x);
        EXPECT_DOUBLE_EQ(r.yMm, expected[i].y);
    }
}
