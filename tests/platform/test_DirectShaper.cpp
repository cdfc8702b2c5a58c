#include <gtest/gtest.h>

#include <cairo.h>

#include <QFile>
#include <QStringList>
#include <optional>
#include <vector>

#include "base/WholeFile.h"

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

// A case of the shaper's test vectors (DirectShaper.tests): a line of text with where it stands,
// and the length and glyphs recorded for it.
struct ShapingCase {
    int lineNumber = 0;
    QString face;
    double sizePt = 0;
    TextMode mode = TextMode::Line;
    QString text;
    QString length;
    QString glyphs;
};

const char* const kVectorsPath = QUENBY_SOURCE_DIR "/tests/platform/DirectShaper.tests";

std::optional<TextMode> ModeNamed(const QString& name)
{
    if (name == QLatin1String("line"))
        return TextMode::Line;
    if (name == QLatin1String("turned"))
        return TextMode::Turned;
    if (name == QLatin1String("column"))
        return TextMode::Column;
    return std::nullopt;
}

// Millimetres as the vectors write them, whatever the locale; a tiny negative is no sign.
QString Mm(double value)
{
    const QString written = QString::number(value, 'f', 4);
    return written == QLatin1String("-0.0000") ? QStringLiteral("0.0000") : written;
}

QString LengthField(const TextEngine& engine, const ShapingCase& c)
{
    return Mm(engine.measure(c.face, c.sizePt, c.text).width);
}

QString GlyphsField(const TextEngine& engine, const ShapingCase& c)
{
    QStringList glyphs;
    engine.placeGlyphs(c.face, c.sizePt, c.text, 0, 0, c.mode, [&glyphs](const PlacedGlyph& g) {
        glyphs << QStringLiteral("%1@%2,%3").arg(g.glyph).arg(Mm(g.matrix[4]), Mm(g.matrix[5]));
    });
    return QLatin1Char('[') + glyphs.join(QLatin1Char('|')) + QLatin1Char(']');
}

// The text's own characters are never trimmed: a line may start or end with an ideographic space.
std::optional<ShapingCase> ParseCase(const QString& line, int lineNumber)
{
    const QStringList fields = line.split(QLatin1Char(';'));
    if (fields.size() != 6)
        return std::nullopt;
    ShapingCase c;
    c.lineNumber = lineNumber;
    c.face = fields[0].trimmed();
    bool sizeRead = false;
    c.sizePt = fields[1].trimmed().toDouble(&sizeRead);
    const auto mode = ModeNamed(fields[2].trimmed());
    if (c.face.isEmpty() || !sizeRead || !mode || fields[3].isEmpty())
        return std::nullopt;
    c.mode = *mode;
    c.text = fields[3];
    c.length = fields[4].trimmed();
    c.glyphs = fields[5].trimmed();
    return c;
}

}  // namespace

// The shaper's test vectors: each line shaped straight, and through Pango's layout, gives the
// length and the glyphs recorded for it. With QUENBY_UPDATE_VECTORS set the recorded fields are
// written again from the layout path, to be reviewed in the file's diff.
TEST(DirectShaper, ShapesItsTestVectorsAsRecorded)
{
    QFile file(QString::fromUtf8(kVectorsPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kVectorsPath;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    file.close();
    const PangoTextEngine direct;
    const PangoTextEngine layoutOnly(PangoTextEngine::Shaping::LayoutOnly);
    const bool update = qEnvironmentVariableIsSet("QUENBY_UPDATE_VECTORS");
    QStringList written;
    int cases = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            written << line;
            continue;
        }
        const auto parsed = ParseCase(line, int(i + 1));
        ASSERT_TRUE(parsed) << kVectorsPath << ":" << i + 1 << ": not a case: " << line.toStdString();
        ShapingCase c = *parsed;
        ++cases;
        SCOPED_TRACE(QStringLiteral("%1:%2: %3").arg(QString::fromUtf8(kVectorsPath)).arg(c.lineNumber).arg(c.text).toStdString());
        EXPECT_TRUE(direct.shapesDirectly(c.face, c.text)) << "the direct shaper leaves the line to the layout";
        if (update) {
            c.length = LengthField(layoutOnly, c);
            c.glyphs = GlyphsField(layoutOnly, c);
            const QStringList fields = line.split(QLatin1Char(';'));
            written << QStringList{fields[0], fields[1], fields[2], fields[3], c.length, c.glyphs}.join(QLatin1Char(';'));
        }
        for (const PangoTextEngine* engine : {&direct, &layoutOnly}) {
            const char* path = engine == &direct ? "shaped straight" : "through the layout";
            EXPECT_EQ(LengthField(*engine, c).toStdString(), c.length.toStdString()) << path;
            EXPECT_EQ(GlyphsField(*engine, c).toStdString(), c.glyphs.toStdString()) << path;
        }
    }
    EXPECT_GT(cases, 0) << kVectorsPath << " holds no case";
    if (update) {
        const auto error = WriteWholeFile(QString::fromUtf8(kVectorsPath), written.join(QLatin1Char('\n')).toUtf8());
        ASSERT_FALSE(error) << error->toStdString();
    }
}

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

// What the vectors rely on: the engine tells a line shaped straight, in pieces too, from one
// left to the layout.
TEST(DirectShaper, TellsWhichLinesItShapesStraight)
{
    const PangoTextEngine direct;
    const QString longLine = QString(300, QChar(u'東'));
    for (const char* face : {"IPAMincho", "@IPAMincho"}) {
        SCOPED_TRACE(face);
        const QString faceName = QString::fromUtf8(face);
        EXPECT_TRUE(direct.shapesDirectly(faceName, QStringLiteral("東京都千代田区")));
        EXPECT_TRUE(direct.shapesDirectly(faceName, longLine));
        EXPECT_FALSE(direct.shapesDirectly(faceName, QStringLiteral("「山田」方")));
        EXPECT_FALSE(direct.shapesDirectly(faceName, QStringLiteral("港区ABC")));
        EXPECT_FALSE(direct.shapesDirectly(faceName, QString()));
        EXPECT_FALSE(PangoTextEngine(PangoTextEngine::Shaping::LayoutOnly).shapesDirectly(faceName, longLine));
    }
    // Digits and the hyphen only in a row: a column sets them sideways, through the layout.
    EXPECT_TRUE(direct.shapesDirectly(QStringLiteral("IPAMincho"), QStringLiteral("411-4663")));
    EXPECT_FALSE(direct.shapesDirectly(QStringLiteral("@IPAMincho"), QStringLiteral("411-4663")));
}
