#include <gtest/gtest.h>

#include <cairo.h>

#include <QStringList>
#include <vector>

#include "platform/text/CairoTextPainter.h"
#include "platform/text/DirectShaper.h"
#include "platform/text/PangoTextEngine.h"

using namespace quenby;

namespace {

// A glyph as a document gets it, with its face's file in place of the face's address, which
// differs between two engines.
struct Placed {
    QByteArray file;
    unsigned index;
    unsigned glyph;
    std::vector<double> matrix;
    QString text;

    bool operator==(const Placed&) const = default;
};

std::vector<Placed> placed(const PangoTextEngine& engine, const QString& face, const QString& text, TextMode mode)
{
    std::vector<Placed> glyphs;
    engine.placeGlyphs(face, 10.5, text, 12.5, 30.25, mode, [&glyphs](const PlacedGlyph& g) {
        glyphs.push_back({g.face->file, g.face->index, g.glyph, std::vector<double>(g.matrix, g.matrix + 6), g.text});
    });
    return glyphs;
}

const char* const kFaces[] = {"IPAMincho", "@IPAMincho", "IPAPMincho", "@IPAPGothic", "Noto Sans CJK JP",
                              "@Noto Serif CJK JP", "IPAGothic"};

// Lines a group of addresses brings, lines with signs only some paths take, and lines that need
// the layout: Latin in a column, brackets, a character no face has, a fallback face.
const char* const kLines[] = {
    "東京都千代田区千代田一ー一", "メゾン青葉七六三号室", "中村　大輔　様", "愛知県名古屋市中村区名駅2-29-6",
    "411-4663", "４１１", "ゞヽヾ々〆〇ゝ", "あいうえお　カキクケコ", "ーー", "一", "港区芝公園4丁目ABC",
    "「山田」方", "株式会社Ｑｕｅｎｂｙ", "𠮷野家", "\u2603雪", "ｱｲｳ商店",
};

}  // namespace

// Lines shaped straight with HarfBuzz are Pango's to the last bit: the same length, and the same
// glyphs in the same places, as the layout gives for every face and direction.
TEST(DirectShaper, ShapesEveryLineAsPangosLayoutDoes)
{
    const PangoTextEngine direct;
    const PangoTextEngine layoutOnly(PangoTextEngine::Shaping::LayoutOnly);
    for (const char* face : kFaces) {
        const QString faceName = QString::fromUtf8(face);
        const TextMode mode = TextEngine::isVerticalFace(faceName) ? TextMode::Column : TextMode::Line;
        for (const char* line : kLines) {
            SCOPED_TRACE(std::string(face) + " / " + line);
            const QString text = QString::fromUtf8(line);
            EXPECT_EQ(direct.measure(faceName, 10.5, text).width, layoutOnly.measure(faceName, 10.5, text).width);
            const std::vector<Placed> expected = placed(layoutOnly, faceName, text, mode);
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(placed(direct, faceName, text, mode), expected);
        }
    }
}

// Both ways draw the same ink on a surface: the preview draws lines shaped straight by their glyphs.
TEST(DirectShaper, DrawsTheSameInkAsTheLayout)
{
    const PangoTextEngine direct;
    const PangoTextEngine layoutOnly(PangoTextEngine::Shaping::LayoutOnly);
    auto render = [](const PangoTextEngine& engine, const QString& face, TextMode mode) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 400, 400);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 4, 4);  // 4 pixels a millimetre
        CairoTextPainter::paint(cr, engine, face, 14, QStringLiteral("東京都港区芝公園四丁目\r\nメゾン青葉七六三号室"), 80, 10, mode);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        QByteArray pixels(reinterpret_cast<const char*>(data), cairo_image_surface_get_stride(surface) * 400);
        cairo_surface_destroy(surface);
        return pixels;
    };
    for (const auto& [face, mode] : {std::pair{"@IPAMincho", TextMode::Column}, std::pair{"IPAMincho", TextMode::Line}}) {
        SCOPED_TRACE(face);
        const QByteArray expected = render(layoutOnly, QString::fromUtf8(face), mode);
        EXPECT_GT(expected.count('\0'), 0);
        EXPECT_NE(expected.count('\0'), expected.size());  // some ink
        EXPECT_EQ(render(direct, QString::fromUtf8(face), mode), expected);
    }
}

TEST(DirectShaper, TakesOnlyCharactersThatStandUprightInTheirOwnRuns)
{
    for (const char32_t ch : {U'一', U'龍', U'あ', U'ゞ', U'ア', U'ー', U'々', U'〇', U'　', U'５'})
        EXPECT_TRUE(DirectShaper::IsPlainJapanese(ch)) << unsigned(ch);
    for (const char32_t ch : {U'A', U'1', U'-', U'「', U'、', U'ｱ', U'Ｑ', U'\u2603', U'\U00020BB7'})
        EXPECT_FALSE(DirectShaper::IsPlainJapanese(ch)) << unsigned(ch);
}
