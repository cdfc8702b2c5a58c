/*
 * Tests StampPicture, which draws a stamp image from a StampLook. The checks cover the length
 * along the text, the 600 dpi resolution, the size in the PNG as StampImage reads it back, and a
 * quarter turn. They also cover where the text, frame and background colours fall, vertical glyph
 * forms in a column, and a null image when nothing can be drawn. Look builds a look from the few
 * settings each test varies and keeps the rest at their defaults.
 */
#include <QColor>
#include <gtest/gtest.h>

#include "apps/kordo/StampPicture.h"
#include "document/StampImage.h"
#include "platform/text/FaceSubstitution.h"
#include "platform/text/PangoTextEngine.h"

namespace quenby {
namespace {

using Frame = StampSettings::Frame;

// One pixel at 600 dpi.
constexpr double kPixelMm = 25.4 / 600;

// The drawn face comes from passing the settings' face through FaceSubstitution, so the tests draw
// with whatever face the substitution picks for the default.
StampLook Look(bool vertical, Frame frame, QStringList text, double lengthMm, bool turned = false)
{
    StampLook look;
    look.settings.vertical = vertical;
    look.settings.frame = frame;
    look.settings.text = std::move(text);
    look.drawnFace = FaceSubstitution::substitute(look.settings.face);
    look.lengthMm = lengthMm;
    look.turned = turned;
    return look;
}

// Reads a colour held with red in the lowest byte, then green, then blue: 0x00FF00 gives green
// 255, and 0xFF0000 gives blue 255 with red 0.
QColor Windows(quint32 colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

class StampPictureTest : public ::testing::Test {
protected:
    PangoTextEngine engine;
};

// The stamp is as long as asked along its text, and Quenby's reader finds that size in the PNG.
TEST_F(StampPictureTest, TheStampIsAsLongAsAskedAndQuenbyReadsItsSizeOnPaper)
{
    const struct {
        bool vertical;
        Frame frame;
        QStringList text;
        double length;
    } cases[] = {
        {false, Frame::Square, {QStringLiteral("請求書在中")}, 20},
        {true, Frame::Square, {QStringLiteral("請求書在中")}, 20},
        {false, Frame::Double, {QStringLiteral("請求書"), QStringLiteral("在中")}, 18},
        {true, Frame::Rounded, {QStringLiteral("親展"), QStringLiteral("見本在中")}, 48},
        {false, Frame::None, {QStringLiteral("DM")}, 5},
        {true, Frame::None, {QStringLiteral("重要")}, 200},
    };
    for (const auto& c : cases) {
        const QString label = c.text.join(QLatin1Char('/')) + (c.vertical ? QStringLiteral(" vertical") : QString());
        const QImage picture = StampPicture::render(engine, Look(c.vertical, c.frame, c.text, c.length));
        ASSERT_FALSE(picture.isNull()) << label.toStdString();
        // 23622 dots per metre is 600 dpi, since 600 / 0.0254 is about 23622.
        EXPECT_EQ(picture.dotsPerMeterX(), 23622);
        EXPECT_EQ(picture.dotsPerMeterY(), 23622);
        const QSizeF mm = StampPicture::sizeOnPaperMm(picture);
        // The asked length is measured along the text, as the height for a column and the width
        // for a line, to within one pixel.
        EXPECT_NEAR(c.vertical ? mm.height() : mm.width(), c.length, kPixelMm) << label.toStdString();
        // One line of text is longer than it is broad.
        if (c.text.size() == 1 && c.text[0].size() > 2) {
            // More than twice as long as broad, checked only when the single line has more than
            // two characters.
            EXPECT_GT(c.vertical ? mm.height() / mm.width() : mm.width() / mm.height(), 2) << label.toStdString();
        }

        // A round trip through PNG bytes: the reader must find the same pixel size, and a size on
        // paper within 0.001 mm.
        const auto read = StampImage::fromBytes(StampPicture::pngBytes(picture));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->picture.size(), picture.size());
        EXPECT_NEAR(read->naturalSizeMm.width(), mm.width(), 0.001) << label.toStdString();
        EXPECT_NEAR(read->naturalSizeMm.height(), mm.height(), 0.001) << label.toStdString();
    }
}

TEST_F(StampPictureTest, ATurnedStampIsTheSameStampAQuarterTurnClockwise)
{
    const QImage upright = StampPicture::render(engine, Look(false, Frame::Square, {QStringLiteral("請求書在中")}, 22));
    const QImage turned = StampPicture::render(engine, Look(false, Frame::Square, {QStringLiteral("請求書在中")}, 22, true));
    // A quarter turn swaps width and height and keeps 600 dpi. The loop below checks upright (x,
    // y) against turned (width - 1 - y, x), which sends the upright top row to the turned
    // right-hand column.
    ASSERT_EQ(turned.size(), upright.size().transposed());
    EXPECT_EQ(turned.dotsPerMeterX(), 23622);
    // The upright picture's top-left pixel lies at the turned one's top-right.
    for (const QPoint p : {QPoint(0, 0), QPoint(upright.width() / 3, upright.height() / 2), QPoint(100, 40)})
        EXPECT_EQ(turned.pixel(turned.width() - 1 - p.y(), p.x()), upright.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(StampPictureTest, TheColoursGoWhereTheSettingsSay)
{
    for (const Frame frame : {Frame::None, Frame::Square, Frame::Rounded, Frame::Double}) {
        StampLook look = Look(false, frame, {QStringLiteral("在中")}, 20);
        look.settings.textColour = 0xFF0000;        // blue
        look.settings.frameColour = 0x00FF00;       // green
        look.settings.backgroundColour = 0xFFFFFF;  // white
        const QImage picture = StampPicture::render(engine, look);
        // The frame runs along the middle of each edge; without one the edge is background.
        const QColor edge = picture.pixelColor(picture.width() / 2, 1);
        EXPECT_EQ(edge, frame == Frame::None ? Windows(0xFFFFFF) : Windows(0x00FF00)) << int(frame);
        // A rounded frame leaves its corner open.
        EXPECT_EQ(picture.pixelColor(0, 0) == Windows(0x00FF00), frame == Frame::Square || frame == Frame::Double)
            << int(frame);
        // Counts the pixels exactly in the text colour; more than one fiftieth of the picture must
        // be text.
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                ink += picture.pixelColor(x, y) == Windows(0xFF0000) ? 1 : 0;
        }
        EXPECT_GT(ink, picture.width() * picture.height() / 50) << "the text in its colour";
    }
}

// In a column the face's vertical forms are used: the long-vowel mark stands as a vertical
// stroke, so its ink is taller than wide, where a line sets it as a horizontal one.
TEST_F(StampPictureTest, AColumnUsesTheFacesVerticalForms)
{
    // Smallest rectangle around every pixel exactly equal to StampSettings::kRed, or an empty
    // rectangle if no pixel matches.
    const auto inkBox = [](const QImage& picture) {
        QRect box;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y) == Windows(StampSettings::kRed))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    };
    const QRect column = inkBox(StampPicture::render(engine, Look(true, Frame::None, {QStringLiteral("ー")}, 10)));
    const QRect line = inkBox(StampPicture::render(engine, Look(false, Frame::None, {QStringLiteral("ー")}, 10)));
    // Each box must be more than three times longer one way than the other, so a stroke set the
    // wrong way fails its check.
    EXPECT_GT(column.height(), 3 * column.width());
    EXPECT_GT(line.width(), 3 * line.height());
}

TEST_F(StampPictureTest, AStampWithoutTextIsNoPicture)
{
    // An empty line, two empty lines and a zero length each give a null image rather than a bare
    // frame.
    EXPECT_TRUE(StampPicture::render(engine, Look(false, Frame::Square, {QString()}, 20)).isNull());
    EXPECT_TRUE(StampPicture::render(engine, Look(true, Frame::Square, {QString(), QString()}, 20)).isNull());
    EXPECT_TRUE(StampPicture::render(engine, Look(false, Frame::Square, {QStringLiteral("在中")}, 0)).isNull());
}

}  // namespace
}  // namespace quenby
