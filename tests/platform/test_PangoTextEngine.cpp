#include <QList>
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/text/CairoTextPainter.h"
#include "platform/text/LayoutGlyphs.h"
#include "platform/text/PangoTextEngine.h"
#include "platform/text/TextPainter.h"

using namespace quenby;

namespace {

constexpr double kMmPerPt = 25.4 / 72.0;
constexpr double kTolerance = 0.01;

// IPAMincho sets kana and kanji one em wide and Latin half an em, and its line is one em
// (ascent + descent), so its figures follow from the size alone.
struct ExtentCase {
    const char* face;
    double sizePt;
    const char* text;
    double widthEm;
    double heightEm;
};

const ExtentCase kExtentCases[] = {
    {"IPAMincho", 12, "", 0, 1},
    {"IPAMincho", 12, "あい", 2, 1},
    {"IPAMincho", 10.5, "東京都港区", 5, 1},
    {"IPAMincho", 12, "ABC", 1.5, 1},
    {"IPAMincho", 9.37, "東京\r\n港区芝公園", 5, 2},
    {"IPAMincho", 9.37, "港区芝公園\n東京", 5, 2},
    {"IPAMincho", 20, "一\r\n", 1, 2},
    {"IPAGothic", 33.6, "山田太郎　様", 6, 1},
    {"@IPAMincho", 12, "", 0, 1},
    {"@IPAMincho", 20.16, "一ー二ー三", 5, 1},
    {"@IPAMincho", 15.12, "山田太郎　様\r\n山田花子　様", 6, 2},
    // Half-width Latin lies sideways in a column and keeps its half-em advance.
    {"@IPAMincho", 12, "ABC", 1.5, 1},
    {"@IPAMincho", 12, "港区1-2", 3.5, 1},
    // Noto Serif CJK JP has a line of 1.437 em.
    {"Noto Serif CJK JP", 12, "あ", 1, 1.437},
    {"@Noto Serif CJK JP", 7.5, "あいう", 3, 1.437},
};

class ExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(ExtentTest, FollowsTheFaceAndTheSize)
{
    const ExtentCase& c = GetParam();
    PangoTextEngine engine;
    const TextExtent extent = engine.measure(QString::fromUtf8(c.face), c.sizePt, QString::fromUtf8(c.text));
    const double em = c.sizePt * kMmPerPt;
    EXPECT_NEAR(extent.width, c.widthEm * em, kTolerance);
    EXPECT_NEAR(extent.height, c.heightEm * em, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Faces, ExtentTest, ::testing::ValuesIn(kExtentCases));

TEST(PangoTextEngine, UprightLatinInAColumnWouldBeLonger)
{
    // The same letters set as full-width characters stand upright, one em each: the half-width
    // ones are shorter only because they are turned sideways.
    PangoTextEngine engine;
    EXPECT_NEAR(engine.measure("@IPAMincho", 12, "ＡＢＣ").width, 3 * 12 * kMmPerPt, kTolerance);
}

TEST(PangoTextEngine, NewSizesOfAProportionalFaceStayLinear)
{
    // A proportional face with kerning gives the same figures at sizes it has never seen as a
    // fresh engine would scale them; sizes differ on every keystroke in the fit rules.
    PangoTextEngine engine;
    const QString text = QStringLiteral("Tokyo 港区芝公園4丁目 AVA");
    const TextExtent reference = PangoTextEngine().measure("IPAPGothic", 10, text);
    for (double size : {7.3, 11.111, 23.8, 40.01}) {
        const TextExtent extent = engine.measure("IPAPGothic", size, text);
        EXPECT_NEAR(extent.width, reference.width * size / 10, 1e-6) << size;
        EXPECT_NEAR(extent.height, reference.height * size / 10, 1e-6) << size;
    }
    EXPECT_GT(reference.width, 0);
}

TEST(PangoTextEngine, AnUnknownFaceFallsBackToAnInstalledOne)
{
    PangoTextEngine engine;
    for (const char* face : {"No Such Face", "@No Such Face", "", "@"}) {
        const TextExtent extent = engine.measure(QString::fromUtf8(face), 12, QStringLiteral("東京"));
        EXPECT_GT(extent.width, 5) << face;
        EXPECT_GT(extent.height, 3) << face;
    }
}

TEST(PangoTextEngine, ASizeOfNothingDrawsNothingAndSparesThePage)
{
    // A fit rule can shrink a size to 0; the texts drawn after it must still appear.
    PangoTextEngine engine;
    for (double size : {0.0, -3.0, std::nan("")}) {
        const TextExtent extent = engine.measure("@IPAMincho", size, QStringLiteral("東京"));
        EXPECT_EQ(extent.width, 0) << size;
        EXPECT_EQ(extent.height, 0) << size;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 4, 4);
    CairoTextPainter::paint(cr, engine, "@IPAMincho", 0, QStringLiteral("東京"), 40, 5, TextMode::Column);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(PangoTextEngine, APlaceAtInfinityDrawsNothingAndSparesThePage)
{
    // A sender offset of 1e99 puts a column at infinity; the texts after it, on this page and
    // on the pages after it, must still appear.
    PangoTextEngine engine;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_scale(cr, 4, 4);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x;
        double y;
    } places[] = {{40, inf}, {40, -inf}, {inf, 5}, {std::nan(""), 5}};
    for (const auto& place : places) {
        CairoTextPainter::paint(cr, engine, "@IPAMincho", 12, QStringLiteral("東京"), place.x, place.y, TextMode::Column);
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << place.x << " " << place.y;
    }
    CairoTextPainter::paint(cr, engine, "IPAMincho", 12, QStringLiteral("■"), 10, 10, TextMode::Line);
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The middle of the square, about 12 mm in from each edge at 4 px a millimetre.
    const uint32_t middle = *reinterpret_cast<const uint32_t*>(pixels + 48 * stride + 48 * 4);
    EXPECT_EQ(middle & 0xFFFFFFu, 0u);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

struct SplitCase {
    const char* text;
    QStringList lines;
};

TEST(SplitTextLines, BreaksAtCrLfLfAndCr)
{
    const SplitCase cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\n", {"a", ""}},
        {"\r\n\r\n", {"", "", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitTextLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

// Ink of a text drawn on a white image at 20 pixels per millimetre, in millimetres.
struct InkBox {
    bool any = false;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

InkBox drawnInk(const TextEngine& engine, const QString& face, double sizePt, const QString& text, double xMm,
                double yMm, TextMode mode)
{
    constexpr int kPxPerMm = 20;
    constexpr int kPageMm = 60;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageMm * kPxPerMm, kPageMm * kPxPerMm);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, kPxPerMm, kPxPerMm);
    cairo_set_source_rgb(cr, 0, 0, 0);
    CairoTextPainter::paint(cr, engine, face, sizePt, text, xMm, yMm, mode);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    InkBox box;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kPageMm * kPxPerMm; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(data + y * stride);
        for (int x = 0; x < kPageMm * kPxPerMm; ++x) {
            if ((row[x] & 0xff) > 128)
                continue;
            box.any = true;
            box.left = std::min(box.left, double(x) / kPxPerMm);
            box.right = std::max(box.right, double(x + 1) / kPxPerMm);
            box.top = std::min(box.top, double(y) / kPxPerMm);
            box.bottom = std::max(box.bottom, double(y + 1) / kPxPerMm);
        }
    }
    cairo_surface_destroy(surface);
    return box;
}

// The pixels of a text drawn on a white page of 40 x 40 mm at 10 pixels per millimetre.
QByteArray drawnPixels(const TextEngine& engine, const QString& face, const QString& text, TextMode mode)
{
    constexpr int kPx = 400;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPx, kPx);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, 10, 10);
    cairo_set_source_rgb(cr, 0, 0, 0);
    CairoTextPainter::paint(cr, engine, face, 20, text, mode == TextMode::Column ? 35 : 2, 2, mode);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const QByteArray pixels(reinterpret_cast<const char*>(cairo_image_surface_get_data(surface)),
                            cairo_image_surface_get_stride(surface) * kPx);
    cairo_surface_destroy(surface);
    return pixels;
}

TEST(PangoTextEngine, SetsJapaneseFormsInEveryCutOfAPanCjkFace)
{
    // The Chinese and Korean cuts of Noto CJK hold the Japanese forms too, and the text's
    // language, not the user's locale, picks them: 直 骨 乳 and the comma drawn in the SC, TC
    // and KR cuts look exactly as in the JP cut.
    const QString text = QStringLiteral("直骨乳、");
    PangoTextEngine engine;
    const QByteArray japaneseLine = drawnPixels(engine, QStringLiteral("Noto Sans CJK JP"), text, TextMode::Line);
    const QByteArray japaneseColumn = drawnPixels(engine, QStringLiteral("@Noto Sans CJK JP"), text, TextMode::Column);
    for (const char* cut : {"Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK KR"}) {
        const QString face = QString::fromUtf8(cut);
        EXPECT_TRUE(drawnPixels(engine, face, text, TextMode::Line) == japaneseLine) << cut;
        EXPECT_TRUE(drawnPixels(engine, QLatin1Char('@') + face, text, TextMode::Column) == japaneseColumn) << cut;
    }
}

TEST(PangoTextEngine, ALongVowelBarInAColumnTakesItsVerticalForm)
{
    PangoTextEngine engine;
    const InkBox bar = drawnInk(engine, "@IPAMincho", 40, QStringLiteral("ー"), 40, 5, TextMode::Column);
    ASSERT_TRUE(bar.any);
    EXPECT_GT(bar.height(), 3 * bar.width());

    const InkBox upright = drawnInk(engine, "IPAMincho", 40, QStringLiteral("ー"), 5, 5, TextMode::Line);
    ASSERT_TRUE(upright.any);
    EXPECT_GT(upright.width(), 3 * upright.height());
}

TEST(IsSidewaysInColumn, OnlyHalfWidthFormsTurn)
{
    const struct {
        char32_t ch;
        bool sideways;
    } cases[] = {
        {U'A', true},       {U'|', true},       {U'\u00A5', true},  {U'\u00D7', false}, {U'\uFF21', false},
        {U'\uFF5E', false}, {U'\uFF61', true},  {U'\uFF76', true},  {U'\uFFDC', true},  {U'\uFFE0', false},
        {U'\uFFE1', false}, {U'\uFFE2', false}, {U'\uFFE3', false}, {U'\uFFE4', false}, {U'\uFFE5', false},
        {U'\uFFE6', false}, {U'\uFFE8', true},  {U'\uFFEE', true},  {U'東', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSidewaysInColumn(c.ch), c.sideways) << std::hex << uint32_t(c.ch);
}

TEST(PangoTextEngine, FullWidthSignsStandUprightInAColumn)
{
    // Drawn upright in a column, the broken bar ￤ runs along the column and the not sign ￢
    // across it; the half-width | lies on its side, across the column.
    PangoTextEngine engine;
    const struct {
        const char* text;
        bool across;
    } cases[] = {{"￤", false}, {"￢", true}, {"|", true}};
    for (const auto& c : cases) {
        const InkBox ink = drawnInk(engine, "@IPAMincho", 40, QString::fromUtf8(c.text), 40, 5, TextMode::Column);
        ASSERT_TRUE(ink.any) << c.text;
        if (c.across)
            EXPECT_GT(ink.width(), 2 * ink.height()) << c.text;
        else
            EXPECT_GT(ink.height(), 2 * ink.width()) << c.text;
    }
}

TEST(PangoTextEngine, AColumnHangsLeftAndDownFromItsTopRightCorner)
{
    PangoTextEngine engine;
    const QString text = QStringLiteral("東京都港区1-2\r\n芝公園");
    const TextExtent extent = engine.measure("@IPAMincho", 20, text);
    const InkBox ink = drawnInk(engine, "@IPAMincho", 20, text, 40, 5, TextMode::Column);
    ASSERT_TRUE(ink.any);
    EXPECT_GE(ink.left, 40 - extent.height);
    EXPECT_LE(ink.right, 40.05);
    EXPECT_GE(ink.top, 5 - 0.05);
    EXPECT_LE(ink.bottom, 5 + extent.width);
    // Two lines: the second column stands left of the first.
    EXPECT_LT(ink.left, 40 - extent.height / 2);
    EXPECT_GT(ink.bottom, 5 + extent.width * 0.8);
}

TEST(PangoTextEngine, ALineHangsRightAndDownFromItsTopLeftCorner)
{
    PangoTextEngine engine;
    const QString text = QStringLiteral("山田太郎 様");
    const TextExtent extent = engine.measure("IPAMincho", 20, text);
    const InkBox ink = drawnInk(engine, "IPAMincho", 20, text, 3, 10, TextMode::Line);
    ASSERT_TRUE(ink.any);
    EXPECT_GE(ink.left, 3 - 0.05);
    EXPECT_LE(ink.right, 3 + extent.width);
    EXPECT_GE(ink.top, 10 - 0.05);
    EXPECT_LE(ink.bottom, 10 + extent.height);
    EXPECT_GT(ink.right, 3 + extent.width * 0.9);
}

TEST(PangoTextEngine, ALineOfAVerticalFaceLiesAlongX)
{
    // The landscape printer page prints a column as a line of the vertical face: the text runs
    // along x and its glyphs lie turned, so the paper shows them upright.
    PangoTextEngine engine;
    const TextExtent extent = engine.measure("@IPAMincho", 20, QStringLiteral("一ー二"));
    const InkBox ink = drawnInk(engine, "@IPAMincho", 20, QStringLiteral("一ー二"), 3, 10, TextMode::Line);
    ASSERT_TRUE(ink.any);
    EXPECT_GE(ink.left, 3 - 0.05);
    EXPECT_LE(ink.right, 3 + extent.width);
    EXPECT_GE(ink.top, 10 - 0.05);
    EXPECT_LE(ink.bottom, 10 + extent.height);
    EXPECT_GT(ink.width(), 2 * ink.height());
}

TEST(PangoTextEngine, ATurnedLineRunsUpThePageFromItsTopLeftCorner)
{
    // Turned a quarter anticlockwise, a line runs up the page from its corner and its lines stack
    // rightwards: held with the page's left edge down, the text reads as a line.
    PangoTextEngine engine;
    const QString text = QStringLiteral("一二三");
    const TextExtent extent = engine.measure("IPAMincho", 20, text);
    const InkBox ink = drawnInk(engine, "IPAMincho", 20, text, 10, 35, TextMode::Turned);
    ASSERT_TRUE(ink.any);
    EXPECT_GE(ink.left, 10 - 0.05);
    EXPECT_LE(ink.right, 10 + extent.height + 0.05);
    EXPECT_GE(ink.top, 35 - extent.width - 0.05);
    EXPECT_LE(ink.bottom, 35 + 0.05);
    EXPECT_GT(ink.top, 35 - extent.width - 1) << "the text reaches its far end";
    EXPECT_GT(ink.height(), 2 * ink.width());
    // "一" is the first character, the lowest on the page, and stands as an upright bar.
    const InkBox bar = drawnInk(engine, "IPAMincho", 20, QStringLiteral("一"), 10, 35, TextMode::Turned);
    ASSERT_TRUE(bar.any);
    EXPECT_GT(bar.height(), 3 * bar.width());
    EXPECT_GT(bar.top, 35 - extent.width / 3 - 0.05);

    // A document places the same glyphs: each em square's x axis up the page, its upward y axis
    // towards the page's left, one glyph above the other.
    QList<PlacedGlyph> glyphs;
    engine.placeGlyphs("IPAMincho", 20, text, 10, 35, TextMode::Turned, [&](const PlacedGlyph& g) { glyphs << g; });
    ASSERT_EQ(glyphs.size(), 3);
    const double em = 20 * 25.4 / 72;
    for (qsizetype k = 0; k < glyphs.size(); ++k) {
        SCOPED_TRACE(k);
        const double* m = glyphs[k].matrix;
        EXPECT_NEAR(m[0], 0, 1e-9);
        // Within Pango's units, a 1024th of a point.
        EXPECT_NEAR(m[1], -em, 1e-4);
        EXPECT_NEAR(m[2], -em, 1e-4);
        EXPECT_NEAR(m[3], 0, 1e-9);
        EXPECT_GT(m[4], 10);
        EXPECT_LT(m[4], 10 + extent.height);
        EXPECT_NEAR(m[5], 35 - double(k) * em, 1e-4);
    }
}

// Where the glyphs of a text are placed, in the order of the line.
std::vector<PlacedGlyph> placedGlyphs(const TextEngine& engine, const QString& face, double sizePt, const QString& text,
                                      TextMode mode)
{
    std::vector<PlacedGlyph> glyphs;
    engine.placeGlyphs(face, sizePt, text, 40, 10, mode, [&](const PlacedGlyph& g) { glyphs.push_back(g); });
    return glyphs;
}

// 𠮷 is not in IPAMincho and comes from a Noto CJK face, whose line is 1.437 em. The line keeps
// the chosen face's place: its other glyphs stand where they stand beside 吉, drawn or placed
// in a document, upright and in a column.
TEST(PangoTextEngine, ACharacterFromAFallbackFaceLeavesItsLineInPlace)
{
    PangoTextEngine engine;
    const QString withFallback = QStringLiteral("𠮷田");
    const QString plain = QStringLiteral("吉田");
    for (const auto& [face, mode] : {std::pair{"IPAMincho", TextMode::Line}, std::pair{"@IPAMincho", TextMode::Column},
                                     std::pair{"@IPAMincho", TextMode::Line}}) {
        SCOPED_TRACE(testing::Message() << face << " " << int(mode));
        const std::vector<PlacedGlyph> fallback = placedGlyphs(engine, face, 33.6, withFallback, mode);
        const std::vector<PlacedGlyph> own = placedGlyphs(engine, face, 33.6, plain, mode);
        ASSERT_EQ(fallback.size(), 2u);
        ASSERT_EQ(own.size(), 2u);
        EXPECT_NE(fallback[0].face, fallback[1].face) << "𠮷 comes from another face";
        EXPECT_EQ(fallback[1].face, own[1].face);
        EXPECT_NEAR(fallback[1].matrix[4], own[1].matrix[4], kTolerance);
        EXPECT_NEAR(fallback[1].matrix[5], own[1].matrix[5], kTolerance);
    }
    // Drawn: the ink stays in the line's cell, as low as 吉田's and no lower.
    const double height = engine.measure("IPAMincho", 33.6, plain).height;
    const InkBox fallbackInk = drawnInk(engine, "IPAMincho", 33.6, withFallback, 5, 10, TextMode::Line);
    const InkBox ownInk = drawnInk(engine, "IPAMincho", 33.6, plain, 5, 10, TextMode::Line);
    ASSERT_TRUE(fallbackInk.any);
    ASSERT_TRUE(ownInk.any);
    EXPECT_NEAR(fallbackInk.bottom, ownInk.bottom, 0.2);
    EXPECT_LE(fallbackInk.bottom, 10 + height + 0.05);
}

TEST(LinePieces, CutNoCharacterAndGiveTheLineBack)
{
    const struct {
        QString line;
        qsizetype pieceChars;
        QStringList pieces;
    } cases[] = {
        {QStringLiteral("山田"), 4, {QStringLiteral("山田")}},
        {QStringLiteral("山田太郎花子"), 4, {QStringLiteral("山田太郎"), QStringLiteral("花子")}},
        // A surrogate pair, a voiced mark and a variation selector stay with their character.
        {QStringLiteral("山田太𠮷田"), 4, {QStringLiteral("山田太𠮷"), QStringLiteral("田")}},
        {QStringLiteral("山田太か\u3099子"), 4, {QStringLiteral("山田太か\u3099"), QStringLiteral("子")}},
        {QStringLiteral("山田太葛\uFE00子"), 4, {QStringLiteral("山田太葛\uFE00"), QStringLiteral("子")}},
        {QStringLiteral("山田太葛\U000E0100子"), 4, {QStringLiteral("山田太葛\U000E0100"), QStringLiteral("子")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(LinePieces(c.line, c.pieceChars), c.pieces);
    }
}

// A line of thousands of characters is measured and placed whole: its advances overflow the
// 32-bit units of one shaping at some 4,900 kanji. Shaped directly (kanji only) and through a
// layout (a full-width letter the direct shaper leaves to Pango).
TEST(PangoTextEngine, AVeryLongLineIsMeasuredAndPlacedWhole)
{
    PangoTextEngine engine;
    const double em = 20 * kMmPerPt;
    for (const int count : {5000, 32000}) {
        for (const QString& tail : {QString(), QStringLiteral("Ａ")}) {
            const QString line = QString(count, QChar(u'山')) + tail;
            SCOPED_TRACE(testing::Message() << count << " " << tail.size());
            for (const char* face : {"IPAMincho", "@IPAMincho"}) {
                SCOPED_TRACE(face);
                const double length = engine.measure(face, 20, line).width;
                // Every advance is a whole number of Pango units: a few millionths of a mm off.
                EXPECT_NEAR(length, line.size() * em, 1e-5 * length);
                const TextMode mode = TextEngine::isVerticalFace(face) ? TextMode::Column : TextMode::Line;
                const std::vector<PlacedGlyph> glyphs = placedGlyphs(engine, face, 20, line, mode);
                ASSERT_EQ(glyphs.size(), size_t(line.size()));
                // The last glyph's origin stands the line's length less one em after the first's.
                const int axis = mode == TextMode::Column ? 5 : 4;
                EXPECT_NEAR(glyphs.back().matrix[axis] - glyphs.front().matrix[axis], length - em, 1e-5 * length);
            }
        }
    }
}

// A painter that writes down what the engine hands it.
struct LoggedPainter final : TextPainter {
    std::vector<Placement> begun;
    int ended = 0;
    int layouts = 0;
    int glyphRuns = 0;
    std::vector<double> lineTops;  // layout units, in the order painted

    void begin(const Placement& placement) override { begun.push_back(placement); }
    void paintLayout(PangoLayout* layout, double, double y) override
    {
        EXPECT_NE(layout, nullptr);
        ++layouts;
        lineTops.push_back(y);
    }
    void paintGlyphs(PangoFont* font, const std::vector<LayoutGlyph>& glyphs, double, double y) override
    {
        EXPECT_NE(font, nullptr);
        EXPECT_FALSE(glyphs.empty());
        ++glyphRuns;
        lineTops.push_back(y);
    }
    void end() override { ++ended; }
};

// The engine hands a painter one placed text: turned as the mode says, scaled from its layout
// units, each line with ink where it stands, an empty line skipped but counted.
TEST(PangoTextEngine, HandsAPainterEveryLineWhereItStands)
{
    const PangoTextEngine engine;
    const struct {
        const char* face;
        TextMode mode;
        int quarterTurns;
    } cases[] = {{"IPAMincho", TextMode::Line, 0},
                 {"IPAMincho", TextMode::Inline, 0},
                 {"@IPAMincho", TextMode::Column, 1},
                 {"IPAMincho", TextMode::Turned, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face + std::string(" ") + std::to_string(int(c.mode)));
        const QString face = QString::fromUtf8(c.face);
        LoggedPainter painter;
        engine.paint(painter, face, 24, QStringLiteral("東京\r\n「港区」\r\n\r\n芝"), 10, 20, c.mode);
        ASSERT_EQ(painter.begun.size(), 1u);
        EXPECT_EQ(painter.ended, 1);
        EXPECT_EQ(painter.begun[0].xMm, 10);
        EXPECT_EQ(painter.begun[0].yMm, 20);
        EXPECT_EQ(painter.begun[0].quarterTurns, c.quarterTurns);
        // 24 pt is twice the size every line is shaped at, in units of 0.01 mm.
        EXPECT_DOUBLE_EQ(painter.begun[0].mmPerUnit, 2.0 / 100);
        // The kanji lines are shaped straight; the brackets need the layout.
        EXPECT_EQ(painter.glyphRuns, 2);
        EXPECT_EQ(painter.layouts, 1);
        ASSERT_EQ(painter.lineTops.size(), 3u);
        const double lineHeightUnits = engine.measure(face, PangoTextEngine::kReferencePt, QStringLiteral("芝")).height * 100;
        EXPECT_EQ(painter.lineTops[0], 0);
        EXPECT_DOUBLE_EQ(painter.lineTops[2], 3 * lineHeightUnits);
    }
}

TEST(PangoTextEngine, HandsAPainterNothingForATextNoPageShows)
{
    const PangoTextEngine engine;
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double sizePt;
        double x;
        double y;
    } cases[] = {{0, 10, 10}, {-3, 10, 10}, {std::nan(""), 10, 10}, {12, inf, 10}, {12, 10, -inf}, {12, std::nan(""), 10}};
    for (const auto& c : cases) {
        LoggedPainter painter;
        engine.paint(painter, QStringLiteral("IPAMincho"), c.sizePt, QStringLiteral("東京"), c.x, c.y, TextMode::Line);
        EXPECT_TRUE(painter.begun.empty()) << c.sizePt << " " << c.x << " " << c.y;
        EXPECT_EQ(painter.ended, 0);
        EXPECT_TRUE(painter.lineTops.empty());
    }
}

}  // namespace
