#include <gtest/gtest.h>

#include <cairo.h>
#include <hb.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/text/CairoTextPainter.h"
#include "platform/text/PangoTextEngine.h"
#include "print/PdfWriter.h"
#include "print/PrinterDocument.h"
#include "print/FinishedDocument.h"
#include "support/FileBytes.h"
#include "support/InkBounds.h"
#include "support/PdfTools.h"

namespace quenby {
namespace {

using test::InkBoundsMm;

constexpr double kMmPerPt = 25.4 / 72;
constexpr int kPxPerMm = 8;
constexpr double kSheetWidthMm = 100;
constexpr double kSheetHeightMm = 148;
// Left, top, right, bottom: the page's origin is the sheet's point (5, 7).
constexpr PaperMarginsMm kMargins{5, 7, 3, 2};

PrinterPage postcardPage()
{
    PrinterPage page;
    page.printer = QStringLiteral("Recorder");
    page.paperNumber = 43;
    page.media = QStringLiteral("jpn_hagaki_100x148mm");
    page.paperWidthMm = kSheetWidthMm;
    page.paperHeightMm = kSheetHeightMm;
    page.margins = kMargins;
    page.orientation = PageOrientation::Portrait;
    return page;
}

// A column every page of a document shares, as a group's sender is: drawn once, as a form.
void DrawSharedColumn(PrinterDocument& document)
{
    document.drawShared([](DrawingSurface& s) {
        s.FontName = QStringLiteral("@IPAMincho");
        s.FontSize = 11;
        s.CurrentX = 20;
        s.CurrentY = 60;
        s.PrintColumn(QStringLiteral("東京都千代田区"));
    });
}

std::vector<PlacedGlyph> PlacedBy(const TextEngine& engine, const QString& face, double sizePt, const QString& text,
                                  double xMm, double yMm, TextMode mode)
{
    std::vector<PlacedGlyph> glyphs;
    engine.placeGlyphs(face, sizePt, text, xMm, yMm, mode, [&](const PlacedGlyph& g) { glyphs.push_back(g); });
    return glyphs;
}

// A word of "pdftotext -bbox", its box in the sheet's millimetres (y down).
struct WordBox {
    QRectF mm;
    QString text;
};

std::vector<WordBox> WordBoxes(const QString& pdf)
{
    static const QRegularExpression word(QStringLiteral(
        "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*)</word>"));
    std::vector<WordBox> boxes;
    for (const QString& line : test::PdfPageWordBoxes(pdf, 1)) {
        const auto m = word.match(line);
        if (m.hasMatch())
            boxes.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kMmPerPt,
                                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * kMmPerPt),
                             m.captured(5)});
    }
    return boxes;
}

// The rows of "pdffonts": name, type ..., emb, sub, uni, object, generation.
QStringList FontRows(const QString& pdf)
{
    QStringList rows = test::RunTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return rows.size() >= 2 ? rows.mid(2) : QStringList{rows.join(QLatin1Char('|'))};
}

class PdfWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString finishInto(PrinterDocument& document, const QString& stem) { return test::FinishInto(document, dir, stem); }

    QTemporaryDir dir;
    PangoTextEngine engine;
};

// ---- numbers -------------------------------------------------------------------------------

struct NumberCase {
    double value;
    int decimals;
    const char* text;
};

const NumberCase kNumbers[] = {
    {0, 4, "0"},
    {-0.00001, 4, "0"},  // rounds to nothing: no "-0"
    {-0.00004, 4, "0"},
    {1.5, 4, "1.5"},
    {-2.25, 4, "-2.25"},
    {0.0001, 4, "0.0001"},
    {-0.0001, 4, "-0.0001"},
    {123.45678, 4, "123.4568"},
    {2.50, 4, "2.5"},
    {100, 4, "100"},
    {10.1, 3, "10.1"},
    {283.46456692913387, 3, "283.465"},
    {12.3456789, 6, "12.345679"},
    {7.6, 0, "8"},
    {1e12, 4, "0"},
    {-1e12, 4, "0"},
    {std::numeric_limits<double>::quiet_NaN(), 4, "0"},
    {std::numeric_limits<double>::infinity(), 4, "0"},
    {-std::numeric_limits<double>::infinity(), 4, "0"},
};

std::vector<std::string> FormatAll()
{
    std::vector<std::string> texts;
    for (const NumberCase& c : kNumbers) {
        QByteArray out("x ");  // appends, keeps what is there
        AppendPdfNumber(out, c.value, c.decimals);
        texts.push_back(out.toStdString());
    }
    return texts;
}

TEST(AppendPdfNumber, FixedPointWithoutTrailingZerosTheSameInEveryLocale)
{
    const std::vector<std::string> plain = FormatAll();
    for (size_t i = 0; i < std::size(kNumbers); ++i)
        EXPECT_EQ(plain[i], std::string("x ") + kNumbers[i].text) << kNumbers[i].value << " " << kNumbers[i].decimals;

    const std::string previous = setlocale(LC_ALL, nullptr);
    ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the locale de_DE.UTF-8 is not generated";
    const std::string comma = localeconv()->decimal_point;
    const std::vector<std::string> german = FormatAll();
    setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(comma, ",");
    EXPECT_EQ(german, plain);
}

// ---- where glyphs land ---------------------------------------------------------------------

int FaceTableField(const PlacedGlyph& glyph, hb_tag_t table, unsigned at, bool isSigned);

TEST_F(PdfWriterTest, GlyphsLandWhereTheEngineSetsThemFromFirstToLast)
{
    // A column of 40 characters and a line of mixed widths at a size whose em is no round
    // number of millimetres: each glyph after the first moves from the one before.
    const QString column = QStringLiteral("東京都千代田区千代田一丁目一番一号山田太郎様方鈴木花子御中AB12株式会社宛先行");
    const QString line = QStringLiteral("港区芝公園4-2-8東京タワーQuenby印刷ABCxyz0123ー様");
    ASSERT_EQ(column.size(), 40);
    const double sizePt = 9.3;
    const QPointF columnAt(91, 3);
    const QPointF lineAt(1, 60);

    PrinterDocument document(engine, postcardPage());
    document.FontSize = sizePt;
    document.FontName = QStringLiteral("@IPAMincho");
    document.CurrentX = columnAt.x();
    document.CurrentY = columnAt.y();
    document.PrintColumn(column);
    document.FontName = QStringLiteral("IPAMincho");
    document.CurrentX = lineAt.x();
    document.CurrentY = lineAt.y();
    document.PrintLine(line);
    const std::vector<WordBox> words = WordBoxes(finishInto(document, QStringLiteral("placed")));
    ASSERT_FALSE(words.empty());

    const QPointF origin(kMargins.left, kMargins.top);
    std::vector<WordBox> columnWords;
    std::vector<WordBox> lineWords;
    for (const WordBox& w : words)
        (w.mm.left() > origin.x() + columnAt.x() - 10 ? columnWords : lineWords).push_back(w);
    // The column: the upright characters around the turned letters a word each, the turned
    // letters one word.
    std::sort(columnWords.begin(), columnWords.end(),
              [](const WordBox& a, const WordBox& b) { return a.mm.top() < b.mm.top(); });
    QString columnText;
    for (const WordBox& w : columnWords)
        columnText += w.text;
    ASSERT_EQ(columnText, column);
    const std::vector<PlacedGlyph> columnGlyphs =
        PlacedBy(engine, QStringLiteral("@IPAMincho"), sizePt, column, columnAt.x(), columnAt.y(), TextMode::Column);
    ASSERT_EQ(columnGlyphs.size(), size_t(column.size()));
    // The letters lie on their side: their glyphs move from turned ones.
    EXPECT_TRUE(std::any_of(columnGlyphs.begin(), columnGlyphs.end(),
                            [](const PlacedGlyph& g) { return std::fabs(g.matrix[1]) > 0.1; }));
    const double breadth = engine.measure(QStringLiteral("@IPAMincho"), sizePt, column).height;
    // Written vertically, a glyph's em hangs from the reader's pen, which stands at the glyph's
    // own origin on its baseline: the face's descent higher than the em box the engine sets.
    const double descent = -FaceTableField(columnGlyphs[0], HB_TAG('h', 'h', 'e', 'a'), 6, true) /
                           double(FaceTableField(columnGlyphs[0], HB_TAG('h', 'e', 'a', 'd'), 18, false));
    ASSERT_GT(descent, 0.05);
    // Each word starts and ends as far down the column as the engine measures the text before it.
    qsizetype before = 0;
    for (const WordBox& w : columnWords) {
        const bool upright = std::fabs(columnGlyphs[size_t(before)].matrix[1]) < 0.1;
        const double lift = upright ? descent * sizePt * kMmPerPt : 0;
        const double top = engine.measure(QStringLiteral("@IPAMincho"), sizePt, column.left(before)).width;
        before += w.text.size();
        const double bottom = engine.measure(QStringLiteral("@IPAMincho"), sizePt, column.left(before)).width;
        EXPECT_NEAR(w.mm.top(), origin.y() + columnAt.y() + top - lift, 0.05) << qPrintable(w.text);
        EXPECT_NEAR(w.mm.bottom(), origin.y() + columnAt.y() + bottom - lift, 0.05) << qPrintable(w.text);
        EXPECT_NEAR(w.mm.right(), origin.x() + columnAt.x(), 0.05) << qPrintable(w.text);
        EXPECT_NEAR(w.mm.left(), origin.x() + columnAt.x() - breadth, 0.05) << qPrintable(w.text);
    }

    // The line: from its start to the end the engine measures.
    ASSERT_FALSE(lineWords.empty());
    const TextExtent lineExtent = engine.measure(QStringLiteral("IPAMincho"), sizePt, line);
    ASSERT_GT(lineExtent.width, 60);
    const std::vector<PlacedGlyph> lineGlyphs =
        PlacedBy(engine, QStringLiteral("IPAMincho"), sizePt, line, lineAt.x(), lineAt.y(), TextMode::Line);
    ASSERT_FALSE(lineGlyphs.empty());
    EXPECT_NEAR(lineWords.front().mm.left(), origin.x() + lineGlyphs.front().matrix[4], 0.05);
    EXPECT_NEAR(lineWords.front().mm.left(), origin.x() + lineAt.x(), 0.05);
    EXPECT_NEAR(lineWords.back().mm.right(), origin.x() + lineAt.x() + lineExtent.width, 0.05);
    EXPECT_NEAR(lineWords.back().mm.top(), origin.y() + lineAt.y(), 0.05);
    EXPECT_NEAR(lineWords.back().mm.bottom(), origin.y() + lineAt.y() + lineExtent.height, 0.05);
}

// ---- a CFF face ----------------------------------------------------------------------------

// The sheet as the engine itself draws the texts with Cairo, at kPxPerMm.
struct DrawnText {
    QString face;
    QString text;
    QPointF at;
    TextMode mode;
};

QImage DrawnByTheEngine(const TextEngine& engine, double sizePt, const std::vector<DrawnText>& texts)
{
    QImage image(int(kSheetWidthMm * kPxPerMm), int(kSheetHeightMm * kPxPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_RGB24, image.width(),
                                                                   image.height(), int(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_scale(cr, kPxPerMm, kPxPerMm);
    cairo_translate(cr, kMargins.left, kMargins.top);
    for (const DrawnText& t : texts)
        CairoTextPainter::paint(cr, engine, t.face, sizePt, t.text, t.at.x(), t.at.y(), t.mode);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return image;
}

// Of the pixels dark in either image, the share dark in only one, with the second image moved
// by up to a pixel each way: two rasterizers may set the same outline a pixel apart.
double InkMismatch(const QImage& a, const QImage& b)
{
    double best = 1.0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int either = 0;
            int one = 0;
            for (int y = 1; y + 1 < std::min(a.height(), b.height()); ++y) {
                for (int x = 1; x + 1 < std::min(a.width(), b.width()); ++x) {
                    const bool inkA = qGray(a.pixel(x, y)) <= 128;
                    const bool inkB = qGray(b.pixel(x + dx, y + dy)) <= 128;
                    either += inkA || inkB;
                    one += inkA != inkB;
                }
            }
            if (either > 0)
                best = std::min(best, double(one) / either);
        }
    }
    return best;
}

TEST_F(PdfWriterTest, ACffFaceIsEmbeddedAsASubsetAndDrawsAsTheEngineDoes)
{
    const QString text = QStringLiteral("東京都港区芝公園ー様「郵便」");
    const double sizePt = 14;
    const std::vector<DrawnText> texts = {
        {QStringLiteral("Noto Sans CJK JP"), text, {4, 6}, TextMode::Line},
        {QStringLiteral("@Noto Sans CJK JP"), text, {85, 20}, TextMode::Column},
    };
    PrinterDocument document(engine, postcardPage());
    document.FontSize = sizePt;
    for (const DrawnText& t : texts) {
        document.FontName = t.face;
        document.CurrentX = t.at.x();
        document.CurrentY = t.at.y();
        if (t.mode == TextMode::Column)
            document.PrintColumn(t.text);
        else
            document.PrintLine(t.text);
    }
    const QString pdf = finishInto(document, QStringLiteral("cff"));

    // One subset of the face, written across for the line and down for the column: a font
    // each way over one font file.
    const QStringList fonts = FontRows(pdf);
    ASSERT_EQ(fonts.size(), 2) << qPrintable(fonts.join(QLatin1Char('\n')));
    // A subset's name starts with six capitals and a plus; "emb sub uni" all yes.
    static const QRegularExpression subset(
        QStringLiteral("^[A-Z]{6}\\+NotoSansCJK\\S*\\s+CID Type 0C.*\\byes\\s+yes\\s+yes\\s"));
    for (const QString& row : fonts)
        EXPECT_TRUE(subset.match(row).hasMatch()) << qPrintable(row);
    EXPECT_EQ(fonts.front().section(QLatin1Char(' '), 0, 0), fonts.back().section(QLatin1Char(' '), 0, 0));
    EXPECT_EQ(test::FileBytes(pdf).count("/FontFile"), 1);
    const QString back = test::PdfPageText(pdf, 1).remove(QLatin1Char('\n'));
    EXPECT_EQ(back.count(text), 2) << qPrintable(back);

    // Where the engine puts the ink, and the same glyphs: a glyph the reader took by the wrong
    // number would draw other strokes.
    const QImage printed = test::RenderPdfPage(pdf, 1, {kSheetWidthMm, kSheetHeightMm}, kPxPerMm, dir.filePath("cff"));
    const QImage drawn = DrawnByTheEngine(engine, sizePt, texts);
    const QRect lineBand(0, 0, printed.width(), 20 * kPxPerMm);
    const QRect columnBand(0, 20 * kPxPerMm, printed.width(), printed.height() - 20 * kPxPerMm);
    for (const QRect& band : {lineBand, columnBand}) {
        const QRectF want = InkBoundsMm(drawn.copy(band), kPxPerMm, kPxPerMm);
        const QRectF got = InkBoundsMm(printed.copy(band), kPxPerMm, kPxPerMm);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_NEAR(got.left(), want.left(), 0.3);
        EXPECT_NEAR(got.top(), want.top(), 0.3);
        EXPECT_NEAR(got.right(), want.right(), 0.3);
        EXPECT_NEAR(got.bottom(), want.bottom(), 0.3);
    }
    EXPECT_LT(InkMismatch(printed, drawn), 0.2);
    // Ghostscript, which print filters run, takes the same glyphs from the face.
    const QString ghostscript = dir.filePath(QStringLiteral("gs.png"));
    test::RunTool(QStringLiteral("gs"), {"-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pnggray",
                                         QStringLiteral("-r%1").arg(kPxPerMm * 25.4),
                                         "-sOutputFile=" + ghostscript, pdf});
    const QImage other(ghostscript);
    ASSERT_EQ(other.size(), drawn.size());
    EXPECT_LT(InkMismatch(other, drawn), 0.2);
    // And inside the cells the engine measures for the line and the column.
    const QPointF origin(kMargins.left, kMargins.top);
    const TextExtent line = engine.measure(texts[0].face, sizePt, text);
    const QRectF lineInk = InkBoundsMm(printed.copy(lineBand), kPxPerMm, kPxPerMm);
    EXPECT_TRUE(QRectF(origin + texts[0].at, QSizeF(line.width, line.height))
                    .adjusted(-0.3, -0.3, 0.3, 0.3)
                    .contains(lineInk))
        << lineInk.left() << " " << lineInk.top() << " " << lineInk.right() << " " << lineInk.bottom();
    const TextExtent column = engine.measure(texts[1].face, sizePt, text);
    const QRectF columnInk = InkBoundsMm(printed.copy(columnBand), kPxPerMm, kPxPerMm).translated(0, 20);
    const QPointF columnCorner = origin + texts[1].at;
    EXPECT_TRUE(QRectF(columnCorner - QPointF(column.height, 0), QSizeF(column.height, column.width))
                    .adjusted(-0.3, -0.3, 0.3, 0.3)
                    .contains(columnInk))
        << columnInk.left() << " " << columnInk.top() << " " << columnInk.right() << " " << columnInk.bottom();
}

// A print filter that turns the document into PostScript with poppler's pdftops hands the
// faces on to Ghostscript as PostScript fonts; the page must print as Ghostscript prints the
// document itself. Ghostscript draws without smoothing, so the two agree pixel for pixel.
// The dark pixels of a page and the pixels whose grey differs in a second render of it, of the
// same size.
std::pair<int, int> DarkAndDiffering(const QImage& page, const QImage& other)
{
    int dark = 0;
    int differing = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            dark += qGray(page.pixel(x, y)) < 128;
            differing += qGray(page.pixel(x, y)) != qGray(other.pixel(x, y));
        }
    }
    return {dark, differing};
}

QImage GhostscriptPage(const QString& input, const QString& png)
{
    test::RunTool(QStringLiteral("gs"), {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pnggray", "-r200",
                                         "-sOutputFile=" + png, input});
    return QImage(png);
}

TEST_F(PdfWriterTest, ACffFacePrintsTheSameThroughPdftops)
{
    // Characters whose outlines lean on the face's shared pieces: a glyph beyond the basic
    // plane, katakana, a compatibility kanji.
    const QString text = QStringLiteral("𠮷野家サンシャイン﨑ビル");
    // A sheet of whole points (4 x 6 in): PostScript pages are whole points.
    PrinterPage page = postcardPage();
    page.paperWidthMm = 101.6;
    page.paperHeightMm = 152.4;
    PrinterDocument document(engine, page);
    document.FontSize = 16;
    document.FontName = QStringLiteral("Noto Sans CJK JP");
    document.CurrentX = 4;
    document.CurrentY = 6;
    document.PrintLine(text);
    document.FontName = QStringLiteral("@Noto Serif CJK JP");
    document.CurrentX = 80;
    document.CurrentY = 20;
    document.PrintColumn(text);
    const QString pdf = finishInto(document, QStringLiteral("filtered"));
    const QString ps = dir.filePath(QStringLiteral("filtered.ps"));
    ASSERT_EQ(test::RunTool(QStringLiteral("pdftops"), {"-origpagesizes", pdf, ps}), QString());

    const QImage direct = GhostscriptPage(pdf, dir.filePath(QStringLiteral("direct.png")));
    const QImage filtered = GhostscriptPage(ps, dir.filePath(QStringLiteral("filtered.png")));
    ASSERT_FALSE(direct.isNull());
    ASSERT_EQ(filtered.size(), direct.size());
    const auto [dark, differing] = DarkAndDiffering(direct, filtered);
    EXPECT_GT(dark, 5000);
    EXPECT_LE(differing, 10) << "of " << dark << " dark pixels";
}

// ---- columns as readers take them ----------------------------------------------------------

// A card in vertical writing: the postal code on a line, the address and the name in columns,
// on a sheet of whole points (4 x 6 in), as PostScript pages are.
QString VerticalCard(const TextEngine& engine, const QString& face, const std::function<QString(PrinterDocument&)>& finish,
                     const QString& name = QStringLiteral("山田太郎　様"))
{
    PrinterPage page = postcardPage();
    page.paperWidthMm = 101.6;
    page.paperHeightMm = 152.4;
    PrinterDocument document(engine, page);
    document.FontSize = 16;
    document.FontName = face;
    document.CurrentX = 40;
    document.CurrentY = 6;
    document.PrintLine(QStringLiteral("１００－０００１"));
    document.FontName = QLatin1Char('@') + face;
    document.CurrentX = 85;
    document.CurrentY = 20;
    document.PrintColumn(QStringLiteral("東京都千代田区千代田一ー一"));
    document.CurrentX = 75;
    document.CurrentY = 30;
    document.PrintColumn(QStringLiteral("千代田ハイツ１０１号"));
    document.FontSize = 24;
    document.CurrentX = 55;
    document.CurrentY = 25;
    document.PrintColumn(name);
    return finish(document);
}

const char* const kColumnFaces[] = {"IPAMincho", "Noto Serif CJK JP"};  // TrueType, CFF

TEST_F(PdfWriterTest, AColumnReadsAsOneLineInPopplerAndMupdf)
{
    // 𠮷 is not in IPAMincho: its glyph comes from another face, in the middle of the column.
    const QString name = QStringLiteral("𠮷田太郎");
    for (const char* face : kColumnFaces) {
        const QString pdf = VerticalCard(
            engine, QString::fromLatin1(face),
            [&](PrinterDocument& document) { return finishInto(document, QStringLiteral("column")); },
            name + QStringLiteral("　様"));
        QStringList reads = {test::PdfPageText(pdf, 1)};
        // mupdf takes an embedded CFF face without its OpenType tables, so without the advances
        // down a column, and reads such a column a glyph a line; a TrueType face keeps them.
        if (QLatin1String(face) == QLatin1String("IPAMincho"))
            reads << test::RunTool(QStringLiteral("mutool"), {"draw", "-q", "-F", "txt", "-o", "-", pdf, "1"});
        for (const QString& read : reads) {
            for (const QString& column : {QStringLiteral("東京都千代田区千代田一ー一"), QStringLiteral("千代田ハイツ１０１号"), name})
                EXPECT_TRUE(read.contains(column)) << face << "\n" << qPrintable(read);
            // The line stays a line.
            EXPECT_TRUE(read.contains(QStringLiteral("１００－０００１"))) << face << "\n" << qPrintable(read);
        }
    }
}

TEST_F(PdfWriterTest, AColumnPrintsTheSameThroughPdftops)
{
    // Both PostScript levels a print filter may ask for: a TrueType face goes over as Type 42
    // fonts or a CID font of them, a CFF face as Type 1 fonts or a CID font.
    for (const char* face : kColumnFaces) {
        const QString pdf = VerticalCard(engine, QString::fromLatin1(face), [&](PrinterDocument& document) {
            return finishInto(document, QStringLiteral("column"));
        });
        const QImage direct = GhostscriptPage(pdf, dir.filePath(QStringLiteral("direct.png")));
        ASSERT_FALSE(direct.isNull());
        for (const char* level : {"-level2", "-level3"}) {
            const QString ps = dir.filePath(QStringLiteral("column.ps"));
            ASSERT_EQ(test::RunTool(QStringLiteral("pdftops"), {level, "-origpagesizes", pdf, ps}), QString());
            const QImage filtered = GhostscriptPage(ps, dir.filePath(QStringLiteral("filtered.png")));
            ASSERT_EQ(filtered.size(), direct.size());
            const auto [dark, differing] = DarkAndDiffering(direct, filtered);
            EXPECT_GT(dark, 5000) << face;
            EXPECT_LE(differing, 10) << face << " " << level << ": of " << dark << " dark pixels";
        }
    }
}

TEST_F(PdfWriterTest, ACardHoldsOnlyTheGlyphsItShows)
{
    // A card in a TrueType face and a CFF face of some 60,000 glyphs each: the document holds
    // the few dozen glyphs shown, not a slot for every glyph of the faces.
    PrinterDocument document(engine, postcardPage());
    document.FontSize = 14;
    document.CurrentX = 10;
    document.CurrentY = 10;
    document.FontName = QStringLiteral("Noto Sans CJK JP");
    document.PrintLine(QStringLiteral("〒105-0011 東京都港区芝公園4-2-8"));
    document.PrintLine(QStringLiteral("東京タワー事務所棟3階 株式会社東京タワー"));
    document.FontName = QStringLiteral("IPAMincho");
    document.PrintLine(QStringLiteral("山田太郎様 鈴木一郎 東京都千代田区千代田1-1"));
    const QString pdf = finishInto(document, QStringLiteral("card"));
    EXPECT_LT(QFileInfo(pdf).size(), 40 * 1024);
    const QString back = test::PdfPageText(pdf, 1);
    for (const QString& text : {QStringLiteral("東京タワー事務所棟3階"), QStringLiteral("山田太郎様")})
        EXPECT_TRUE(back.contains(text)) << qPrintable(back);
}

// ---- faces ---------------------------------------------------------------------------------

TEST_F(PdfWriterTest, EveryFaceIsEmbeddedOnceFallbackIncluded)
{
    // IPAMincho has no Hangul: the engine takes another face for it.
    struct Line {
        QString face;
        QString text;
    };
    const std::vector<Line> lines = {
        {QStringLiteral("IPAMincho"), QStringLiteral("山田太郎様")},
        {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("東京都港区")},
        {QStringLiteral("IPAMincho"), QStringLiteral("金한국")},
    };
    std::set<const GlyphFace*> faces;
    for (const Line& l : lines)
        for (const PlacedGlyph& g : PlacedBy(engine, l.face, 12, l.text, 0, 0, TextMode::Line))
            faces.insert(g.face);
    const auto mincho = PlacedBy(engine, lines[2].face, 12, lines[2].text, 0, 0, TextMode::Line);
    ASSERT_EQ(mincho.size(), 3u);
    ASSERT_NE(mincho[1].face, mincho[0].face) << "the Hangul comes from another face";

    PrinterDocument document(engine, postcardPage());
    document.FontSize = 12;
    for (int page = 1; page <= 2; ++page) {
        if (page > 1)
            document.newPage();
        document.CurrentY = 10;
        for (const Line& l : lines) {
            document.FontName = l.face;
            document.CurrentX = 10;
            document.PrintLine(l.text);
        }
        // The same faces in a piece the pages share.
        document.drawShared([&](DrawingSurface& s) {
            s.FontName = lines[0].face;
            s.FontSize = 10;
            s.CurrentX = 10;
            s.CurrentY = 100;
            s.PrintLine(lines[0].text + lines[2].text);
        });
    }
    const QString pdf = finishInto(document, QStringLiteral("faces"));

    const QStringList fonts = FontRows(pdf);
    EXPECT_EQ(fonts.size(), qsizetype(faces.size())) << qPrintable(fonts.join(QLatin1Char('\n')));
    QSet<QString> names;
    for (const QString& row : fonts) {
        names.insert(row.section(QLatin1Char(' '), 0, 0));
        static const QRegularExpression embedded(QStringLiteral("\\byes\\s+yes\\s+yes\\s"));
        EXPECT_TRUE(embedded.match(row).hasMatch()) << qPrintable(row);
    }
    EXPECT_EQ(names.size(), fonts.size());
    // One font and one font file a face, for both pages and the piece.
    const QByteArray bytes = test::FileBytes(pdf);
    EXPECT_EQ(bytes.count("/Subtype /Type0"), qsizetype(faces.size()));
    EXPECT_EQ(bytes.count("/FontFile"), qsizetype(faces.size()));
    for (int page : {1, 2}) {
        const QString back = test::PdfPageText(pdf, page).remove(QLatin1Char('\n'));
        for (const Line& l : lines)
            EXPECT_TRUE(back.contains(l.text)) << page << " " << qPrintable(back);
    }
}

// ---- structure -----------------------------------------------------------------------------

// The objects of a PDF as qpdf reads them, by number: a dictionary, or a stream's dictionary,
// and "trailer" for the trailer.
std::map<QString, QJsonObject> PdfObjects(const QString& pdf)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {"--json=2", "--json-key=qpdf", pdf});
    EXPECT_TRUE(qpdf.waitForFinished(60000));
    const QJsonArray parts = QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object()[u"qpdf"].toArray();
    std::map<QString, QJsonObject> objects;
    const QJsonObject all = parts.at(1).toObject();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QString key = it.key() == u"trailer" ? it.key() : it.key().mid(4).section(QLatin1Char(' '), 0, 0);
        objects[key] = entry.contains(u"stream") ? entry[u"stream"].toObject()[u"dict"].toObject()
                                                 : entry[u"value"].toObject();
    }
    return objects;
}

QString ObjectNumber(const QJsonValue& reference)
{
    return reference.toString().section(QLatin1Char(' '), 0, 0);
}

// Walks the page tree from `node`: the pages in order, each with the number of nodes above it.
void WalkPages(const std::map<QString, QJsonObject>& objects, const QString& node, const QString& parent, int depth,
               std::vector<std::pair<QString, int>>& pages)
{
    const QJsonObject dictionary = objects.at(node);
    if (parent.isEmpty())
        EXPECT_FALSE(dictionary.contains(u"/Parent")) << qPrintable(node);
    else
        EXPECT_EQ(ObjectNumber(dictionary[u"/Parent"]), parent) << qPrintable(node);
    if (dictionary[u"/Type"].toString() == u"/Page") {
        pages.emplace_back(node, depth);
        return;
    }
    ASSERT_EQ(dictionary[u"/Type"].toString(), u"/Pages") << qPrintable(node);
    const QJsonArray kids = dictionary[u"/Kids"].toArray();
    EXPECT_LE(kids.size(), 32) << qPrintable(node);
    const size_t before = pages.size();
    for (const QJsonValue& kid : kids)
        WalkPages(objects, ObjectNumber(kid), node, depth + 1, pages);
    EXPECT_EQ(dictionary[u"/Count"].toInt(), int(pages.size() - before)) << qPrintable(node);
}

TEST(PdfWriterStructure, ThePageTreeIsBalancedWith32KidsANode)
{
    // Pages told apart by their width, in the order they were written.
    struct Case {
        int pages;
        int nodesAbove;  // the levels of nodes over every page
    };
    for (const Case c : {Case{1, 1}, Case{32, 1}, Case{33, 2}, Case{1024, 2}, Case{1100, 3}}) {
        SCOPED_TRACE(c.pages);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("tree.pdf"));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        PdfWriter writer([&](const char* data, qsizetype size) { return file.write(data, size) == size; });
        for (int page = 0; page < c.pages; ++page) {
            writer.startPage(100 + page, 200);
            writer.line(10, 10, 50, 50, 1);
            writer.endPage();
        }
        ASSERT_EQ(writer.finish(), std::nullopt);
        file.close();

        const std::map<QString, QJsonObject> objects = PdfObjects(pdf);
        ASSERT_TRUE(objects.count(QStringLiteral("trailer")));
        const QJsonObject catalog = objects.at(ObjectNumber(objects.at(QStringLiteral("trailer"))[u"/Root"]));
        std::vector<std::pair<QString, int>> pages;
        WalkPages(objects, ObjectNumber(catalog[u"/Pages"]), QString(), 0, pages);
        ASSERT_EQ(pages.size(), size_t(c.pages));
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].second, c.nodesAbove) << i;
            EXPECT_EQ(objects.at(pages[i].first)[u"/MediaBox"].toArray().at(2).toInt(), 100 + int(i)) << i;
        }
    }
}

// The bytes of an object's stream as a reader decodes them.
QByteArray DecodedStream(const QString& pdf, const QString& object)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {"--show-object=" + object, "--filtered-stream-data", pdf});
    EXPECT_TRUE(qpdf.waitForFinished(60000));
    return qpdf.readAllStandardOutput();
}

// A big-endian 16-bit field of a table of the face that drew `glyph`.
int FaceTableField(const PlacedGlyph& glyph, hb_tag_t table, unsigned at, bool isSigned)
{
    hb_blob_t* file = hb_blob_create_from_file(glyph.face->file.constData());
    hb_face_t* face = hb_face_create(file, glyph.face->index);
    hb_blob_t* bytes = hb_face_reference_table(face, table);
    unsigned size = 0;
    const auto* data = reinterpret_cast<const uchar*>(hb_blob_get_data(bytes, &size));
    const int value = at + 2 <= size ? (isSigned ? int(qint16(quint16(data[at] << 8 | data[at + 1])))
                                                 : int(data[at] << 8 | data[at + 1]))
                                     : -1;
    hb_blob_destroy(bytes);
    hb_face_destroy(face);
    hb_blob_destroy(file);
    return value;
}

TEST_F(PdfWriterTest, FontsFormsAndTheIdentifierAreWrittenAsTheStandardSays)
{
    const QString ipa = QStringLiteral("IPAMincho");
    const QString noto = QStringLiteral("Noto Sans CJK JP");
    QImage square(8, 8, QImage::Format_RGB32);
    square.fill(Qt::red);
    const auto write = [&](const QString& name, const QString& stem) {
        PrinterDocument document(engine, postcardPage());
        for (int page = 1; page <= 2; ++page) {
            if (page > 1)
                document.newPage();
            DrawSharedColumn(document);
            document.drawImage(square, 10, 10, 5, 5);
            document.FontSize = 16;
            document.FontName = ipa;
            document.CurrentX = 40;
            document.CurrentY = 40;
            document.PrintLine(name);
            document.FontName = noto;
            document.PrintLine(QStringLiteral("Quenby 東京"));
        }
        return finishInto(document, stem);
    };
    const QString pdf = write(QStringLiteral("山田太郎"), QStringLiteral("standard"));

    QProcess check;
    check.start(QStringLiteral("qpdf"), {"--check", pdf});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
    EXPECT_TRUE(check.readAllStandardOutput().contains("No syntax or stream encoding errors"));

    const std::map<QString, QJsonObject> objects = PdfObjects(pdf);
    // Every font file of a TrueType face says its length before compression.
    int trueType = 0;
    int descriptors = 0;
    for (const auto& [number, dictionary] : objects) {
        if (dictionary[u"/Type"].toString() != u"/FontDescriptor")
            continue;
        ++descriptors;
        const QString name = dictionary[u"/FontName"].toString();
        const bool isIpa = name.contains(u"IPAMincho");
        const auto glyphs = PlacedBy(engine, isIpa ? ipa : noto, 12, QStringLiteral("東"), 0, 0, TextMode::Line);
        ASSERT_EQ(glyphs.size(), 1u);
        const double perEm = 1000.0 / FaceTableField(glyphs[0], HB_TAG('h', 'e', 'a', 'd'), 18, false);
        // The face's own height of capitals (OS/2 sCapHeight), in thousandths of an em.
        EXPECT_NEAR(dictionary[u"/CapHeight"].toDouble(),
                    FaceTableField(glyphs[0], HB_TAG('O', 'S', '/', '2'), 88, true) * perEm, 0.001)
            << qPrintable(name);
        if (isIpa) {
            ++trueType;
            const QString file = ObjectNumber(dictionary[u"/FontFile2"]);
            ASSERT_FALSE(file.isEmpty());
            EXPECT_EQ(objects.at(file)[u"/Length1"].toInt(), DecodedStream(pdf, file).size());
            // No stem width in a TrueType face: estimated from its weight class.
            const double weight = FaceTableField(glyphs[0], HB_TAG('O', 'S', '/', '2'), 4, false);
            EXPECT_NEAR(dictionary[u"/StemV"].toDouble(), 50 + (weight / 65) * (weight / 65), 0.001);
        } else {
            EXPECT_TRUE(dictionary.contains(u"/FontFile3")) << qPrintable(name);
            // The stem width the face's own private dictionary gives (StdVW 85 in Noto Sans CJK
            // JP Regular), not the estimate from its weight class (87.87).
            EXPECT_EQ(dictionary[u"/StemV"].toDouble(), 85) << qPrintable(name);
        }
    }
    EXPECT_EQ(descriptors, 2);
    EXPECT_EQ(trueType, 1);

    // A form's resources do not name the form itself, nor any form.
    int forms = 0;
    for (const auto& [number, dictionary] : objects) {
        if (dictionary[u"/Subtype"].toString() != u"/Form")
            continue;
        ++forms;
        const QJsonObject resources = objects.at(ObjectNumber(dictionary[u"/Resources"]));
        const QJsonObject xobjects = resources[u"/XObject"].toObject();
        EXPECT_FALSE(xobjects.isEmpty()) << "the picture stays there";
        for (const QJsonValue& used : xobjects)
            EXPECT_NE(objects.at(ObjectNumber(used))[u"/Subtype"].toString(), u"/Form") << qPrintable(number);
        EXPECT_FALSE(resources[u"/Font"].toObject().isEmpty());
    }
    EXPECT_EQ(forms, 1);

    // The identifier: two strings; the same pages give the same file, other pages another one.
    const QJsonArray identifier = objects.at(QStringLiteral("trailer"))[u"/ID"].toArray();
    ASSERT_EQ(identifier.size(), 2);
    EXPECT_GE(identifier.at(0).toString().size(), 16);
    EXPECT_EQ(test::FileBytes(write(QStringLiteral("山田太郎"), QStringLiteral("again"))), test::FileBytes(pdf));
    const QJsonArray other =
        PdfObjects(write(QStringLiteral("山田花子"), QStringLiteral("other"))).at(QStringLiteral("trailer"))[u"/ID"].toArray();
    ASSERT_EQ(other.size(), 2);
    EXPECT_NE(other.at(0), identifier.at(0));
}

TEST_F(PdfWriterTest, AColumnsCodesAreItsCharactersSoItsActualTextCostsLittle)
{
    // The actual text a column carries for readers is its string once more, which the page's
    // compression takes for a few bytes: thousands of cards grow by little.
    for (const char* face : kColumnFaces) {
        const QString pdf = VerticalCard(engine, QString::fromLatin1(face), [&](PrinterDocument& document) {
            return finishInto(document, QStringLiteral("codes"));
        });
        QByteArray content;
        for (const auto& [number, dictionary] : PdfObjects(pdf))
            if (dictionary[u"/Type"].toString() == u"/Page")
                content = DecodedStream(pdf, ObjectNumber(dictionary[u"/Contents"]));
        static const QRegularExpression span(QStringLiteral("/Span<</ActualText<FEFF([0-9A-F]+)>>>BDC\\n(.*?)EMC"),
                                             QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression string(QStringLiteral("<([0-9A-F]+)>"));
        int columns = 0;
        for (auto it = span.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
            const auto m = it.next();
            QString codes;
            for (auto s = string.globalMatch(m.captured(2)); s.hasNext();)
                codes += s.next().captured(1);
            EXPECT_EQ(codes, m.captured(1)) << face;
            ++columns;
        }
        EXPECT_EQ(columns, 3) << face << "\n" << content.toStdString();
    }
}

// ---- errors --------------------------------------------------------------------------------

// A page with a glyph of the face, a picture and a form.
void WriteOnePage(PdfWriter& writer, const GlyphFace* face, unsigned glyph)
{
    writer.startPage(283.465, 419.528);
    PlacedGlyph placed;
    placed.face = face;
    placed.glyph = glyph;
    const double matrix[6] = {12, 0, 0, 12, 50, 300};
    std::copy(std::begin(matrix), std::end(matrix), placed.matrix);
    placed.text = QStringLiteral("東");
    writer.glyph(placed);
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    writer.content("q 100 0 0 100 50 50 cm\n");
    writer.picture(picture);
    writer.content("Q\n");
    writer.startForm();
    writer.line(10, 10, 200, 10, 1);
    writer.paintForm(writer.endForm());
    writer.endPage();
}

TEST_F(PdfWriterTest, AFaceThatCannotBeReadAtTheEndIsAnErrorNamingItsFile)
{
    // A face that was never there, one removed while the pages were written, one that is no face,
    // a folder.
    const auto real = PlacedBy(engine, QStringLiteral("IPAMincho"), 12, QStringLiteral("東"), 0, 0, TextMode::Line);
    ASSERT_EQ(real.size(), 1u);
    const QString removed = dir.filePath(QStringLiteral("Removed.ttf"));
    ASSERT_TRUE(QFile::copy(QFile::decodeName(real[0].face->file), removed));
    const QString garbage = dir.filePath(QStringLiteral("Garbage.otf"));
    test::WriteFileBytes(garbage, QByteArray(4096, 'x'));
    const QString missing = dir.filePath(QStringLiteral("no folder/NoSuchFace.ttf"));
    for (const QString& path : {missing, removed, garbage, dir.path()}) {
        const GlyphFace face{QFile::encodeName(path), 0};
        QByteArray bytes;
        PdfWriter writer([&](const char* data, qsizetype size) {
            bytes.append(data, size);
            return true;
        });
        WriteOnePage(writer, &face, real[0].glyph);
        if (path == removed) {
            ASSERT_TRUE(QFile::remove(removed));
        }
        const std::optional<QString> error = writer.finish();
        ASSERT_TRUE(error.has_value()) << qPrintable(path);
        EXPECT_TRUE(error->contains(path)) << qPrintable(*error);
    }
}

TEST_F(PdfWriterTest, ASinkThatRefusesBytesFailsTheDocumentAndHearsNoMore)
{
    const auto glyphs = PlacedBy(engine, QStringLiteral("IPAMincho"), 12, QStringLiteral("東"), 0, 0, TextMode::Line);
    ASSERT_EQ(glyphs.size(), 1u);
    QByteArray whole;
    {
        PdfWriter writer([&](const char* data, qsizetype size) {
            whole.append(data, size);
            return true;
        });
        WriteOnePage(writer, glyphs[0].face, glyphs[0].glyph);
        ASSERT_EQ(writer.finish(), std::nullopt);
    }
    ASSERT_TRUE(whole.endsWith("%%EOF\n"));
    // Refused at the header, in the page, in the font, in the cross-reference table.
    for (qsizetype limit : {qsizetype(0), qsizetype(20), whole.size() / 2, whole.size() - 1}) {
        qsizetype kept = 0;
        int callsAfterRefusal = 0;
        bool refused = false;
        PdfWriter writer([&](const char*, qsizetype size) {
            if (refused) {
                ++callsAfterRefusal;
                return false;
            }
            if (kept + size > limit) {
                refused = true;
                return false;
            }
            kept += size;
            return true;
        });
        WriteOnePage(writer, glyphs[0].face, glyphs[0].glyph);
        EXPECT_TRUE(writer.finish().has_value()) << limit;
        EXPECT_TRUE(refused) << limit;
        EXPECT_EQ(callsAfterRefusal, 0) << limit;
    }
}

// ---- a reader's view -----------------------------------------------------------------------

TEST_F(PdfWriterTest, ADocumentOfFormsPicturesAndFacesReadsCleanly)
{
    QImage picture(60, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            picture.setPixel(x, y, qRgba(200, 30, 30, 255));
    PrinterDocument document(engine, postcardPage());
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            document.newPage();
        DrawSharedColumn(document);
        document.drawImage(picture, 10, 10, 30, 15);
        document.FontName = QStringLiteral("Noto Sans CJK JP");
        document.FontSize = 16;
        document.CurrentX = 40;
        document.CurrentY = 40;
        document.PrintLine(QStringLiteral("鈴木%1郎").arg(page));
        document.Line(10, 120, 80, 120);
    }
    const QString pdf = finishInto(document, QStringLiteral("three"));
    EXPECT_EQ(test::PdfPageCount(pdf), 3);

    QProcess gs;
    gs.start(QStringLiteral("gs"), {"-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=nullpage", pdf});
    ASSERT_TRUE(gs.waitForFinished(60000));
    EXPECT_EQ(gs.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(gs.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(gs.readAllStandardError()), QString());
    EXPECT_EQ(QString::fromUtf8(gs.readAllStandardOutput()), QString());
}

// A character no face has prints as a box where it stands, as the preview shows one, in a
// line and in a column; a space there leaves the cell empty.
TEST_F(PdfWriterTest, ACharacterNoFaceHasPrintsAsABoxWhereItStands)
{
    const double sizePt = 28;
    const double em = sizePt * kMmPerPt;
    auto middleInk = [&](bool column, const QString& middle, const QString& stem) {
        PrinterDocument document(engine, postcardPage());
        document.FontName = column ? QStringLiteral("@IPAMincho") : QStringLiteral("IPAMincho");
        document.FontSize = sizePt;
        document.CurrentX = column ? 60 : 10;
        document.CurrentY = 20;
        const QString before = QStringLiteral("山");
        const double start = engine.measure(document.FontName, sizePt, before).width;
        const QString text = before + middle + QStringLiteral("田");
        if (column)
            document.PrintColumn(text);
        else
            document.PrintLine(text);
        const QString pdf = finishInto(document, stem);
        const QImage page = test::RenderPdfPage(pdf, 1, {kSheetWidthMm, kSheetHeightMm}, kPxPerMm, dir.filePath(stem));
        // The middle character's cell on the sheet, short of where the next one's ink starts:
        // right of the first character in a line, below it in a column.
        const QRectF cellMm = column ? QRectF(60 - em, 20 + start + 0.02 * em, em, 0.78 * em)
                                     : QRectF(10 + start + 0.02 * em, 20, 0.78 * em, em);
        const QRect cell((cellMm.topLeft() + QPointF(kMargins.left, kMargins.top)).toPoint() * kPxPerMm,
                         (cellMm.size() * kPxPerMm).toSize());
        return InkBoundsMm(page.copy(cell), kPxPerMm, kPxPerMm);
    };
    for (const bool column : {false, true}) {
        SCOPED_TRACE(column ? "column" : "line");
        const QRectF missing = middleInk(column, QStringLiteral("\u0378"), QStringLiteral("missing"));
        EXPECT_GT(missing.width(), 0.2 * em);
        EXPECT_GT(missing.height(), 0.2 * em);
        EXPECT_TRUE(middleInk(column, QStringLiteral("\u3000"), QStringLiteral("space")).isEmpty());
    }
}

}  // namespace
}  // namespace quenby
