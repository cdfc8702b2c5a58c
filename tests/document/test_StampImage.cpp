/*
 * Checks how a delivered stamp picture is read, sized on paper from its resolution, first placed,
 * dragged, and refused when larger than the paper. The pictures are built in memory and encoded to
 * bytes, or written as the stamp file into a temporary data folder. StampImage is tested directly,
 * as is StampDrag, which converts between millimetres and whole units. Through AddressDocument and
 * KeyboardHandler, the tests cover placing the stamp, its notices, and the error prompt.
 */
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/PaperCatalogue.h"
#include "document/AddressDocument.h"
#include "document/KeyboardHandler.h"
#include "document/StampImage.h"
#include "platform/text/PangoTextEngine.h"
#include "support/FileBytes.h"
#include "support/PaperNamed.h"
#include "support/NoticeLog.h"
#include "support/ScriptedPrompter.h"

namespace quenby {
namespace {

constexpr double kTolerance = 0.01;

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// A picture w x h pixels at the given resolution (0: the file names none).
QImage Picture(int w, int h, int dotsPerMetre)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

TEST(StampImageTest, TheSizeOnPaperComesFromTheFilesResolution)
{
    const struct {
        const char* format;
        int dotsPerMetre;
        double widthMm;
    } cases[] = {
        {"PNG", 11811, 600 / 11.811},  // 300 dpi
        {"BMP", 3937, 600 / 3.937},    // 100 dpi
    };
    for (const auto& c : cases) {
        const auto stamp = StampImage::fromBytes(Encoded(Picture(600, 240, c.dotsPerMetre), c.format));
        ASSERT_TRUE(stamp.has_value()) << c.format;
        // 600 dots at 11.811 dots per mm give 50.8 mm, and the height scales by 240/600 to 20.32
        // mm.
        EXPECT_NEAR(stamp->naturalSizeMm.width(), c.widthMm, kTolerance) << c.format;
        EXPECT_NEAR(stamp->naturalSizeMm.height(), c.widthMm * 240 / 600, kTolerance) << c.format;
        // A picture just read is not shown until it is placed.
        EXPECT_FALSE(stamp->shown);
    }
}

TEST(StampImageTest, AFileWithoutAResolutionCountsAs96Dpi)
{
    // 96 dots at the 96 dpi assumed here make one inch, 25.4 mm, and 48 dots make 12.7 mm.
    QByteArray bmp = Encoded(Picture(96, 48, 3937), "BMP");
    // Both resolutions of the information header at 0: none given.
    bmp.replace(38, 8, QByteArray(8, '\0'));
    const auto stamp = StampImage::fromBytes(bmp);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_NEAR(stamp->naturalSizeMm.width(), 25.4, kTolerance);
    EXPECT_NEAR(stamp->naturalSizeMm.height(), 12.7, kTolerance);

    EXPECT_FALSE(StampImage::fromBytes(QByteArray("not a picture")).has_value());
    // Thirty bytes end inside the information header, so the truncated file is rejected like the
    // text.
    EXPECT_FALSE(StampImage::fromBytes(bmp.left(30)).has_value());
}

TEST(StampImageTest, ADeliveredStampStartsAtThePapersOwnPlace)
{
    const struct {
        const char* paper;
        double left;
        double top;
    } cases[] = {{"長形３号封筒横", 40, 95}, {"官製はがき", 10, 59.2}};
    for (const auto& c : cases) {
        const PaperEntry& paper = test::PaperNamed(c.paper);
        // The start place depends on the paper, while the size passed in is kept unchanged.
        const QRectF place = StampImage::startPlace(paper, QSizeF(30, 10));
        EXPECT_NEAR(place.left(), c.left, kTolerance) << c.paper;
        EXPECT_NEAR(place.top(), c.top, kTolerance) << c.paper;
        EXPECT_NEAR(place.width(), 30, kTolerance) << c.paper;
        EXPECT_NEAR(place.height(), 10, kTolerance) << c.paper;
    }
}

TEST(StampDragTest, TheGrabbedPointEndsUnderThePointer)
{
    const double u = StampImage::kUnitMm;
    const StampDrag drag(QPointF(5, 2));
    // The grab point is held in whole units, so 283.46 becomes 283 and 113.38 becomes 113; the
    // expectations below use these rounded values.
    EXPECT_EQ(drag.grabUnits(), QPoint(283, 113));  // 5 / u = 283.46, 2 / u = 113.38

    const QPointF onPreview = drag.droppedOnPreview(QPointF(40, 60));
    EXPECT_NEAR(onPreview.x(), 40 - 283 * u, 1e-9);
    EXPECT_NEAR(onPreview.y(), 60 - 113 * u, 1e-9);

    // On the card the drop comes in units: the grab units are subtracted first, then the result is
    // converted to mm.
    const QPointF onCard = drag.droppedOnNewYearCard(QPoint(2000, 3000));
    EXPECT_NEAR(onCard.x(), (2000 - 283) * u, 1e-9);
    EXPECT_NEAR(onCard.y(), (3000 - 113) * u, 1e-9);

    // A drag of no length, dropped on the stamp itself, leaves it where it was; the place is
    // not held inside the preview.
    EXPECT_EQ(drag.droppedOnStamp(QPointF(-12.5, 7), drag.grabUnits()), QPointF(-12.5, 7));
    // The stamp moves by the drop minus the grab, 100 units right and 50 units up, converted to
    // mm.
    const QPointF moved = drag.droppedOnStamp(QPointF(10, 10), QPoint(283 + 100, 113 - 50));
    EXPECT_NEAR(moved.x(), 10 + 100 * u, 1e-9);
    EXPECT_NEAR(moved.y(), 10 - 50 * u, 1e-9);
}

class DocumentStampTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so engine and prompter exist before the document
    // that receives them, and the document before the keyboard handler.
    DocumentStampTest() : document(engine, prompter), keyboard(document, prompter) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
        // Each test gets its own empty folder, so a stamp file exists only after a test writes
        // one.
        document.setDataFolder(dir.path());
    }

    // At 11811 dots per metre, 236 × 118 dots come to about 19.98 × 9.99 mm, well inside the
    // postcard.
    void deliverPicture() { test::WriteFileBytes(dir.filePath(StampImage::kFileName), Encoded(Picture(236, 118, 11811), "PNG")); }

    QTemporaryDir dir;
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
    KeyboardHandler keyboard;
};

TEST_F(DocumentStampTest, ShiftF12PlacesTheDeliveredPictureAtItsSizeOnPaper)
{
    test::NoticeLog notices(document);
    const auto changed = [&] { return notices.naming(AddressDocument::Stamp); };
    // With no stamp file present the key places nothing and sends no notice.
    keyboard.dispatch(QStringLiteral("123_1"));
    EXPECT_FALSE(document.stamp().shown) << "no picture delivered yet";
    EXPECT_EQ(changed(), 0);

    deliverPicture();
    keyboard.dispatch(QString::fromLatin1("123_1\0", 6));
    ASSERT_TRUE(document.stamp().shown);
    const QRectF place = document.stamp().place;
    // On the paper, in its millimetres.
    EXPECT_NEAR(place.left(), 10, kTolerance);
    EXPECT_NEAR(place.top(), 59.2, kTolerance);
    EXPECT_NEAR(place.width(), 236 / 11.811, kTolerance);  // 236 dots at 300 dpi are 19.98 mm
    EXPECT_NEAR(place.height(), 118 / 11.811, kTolerance);
    EXPECT_EQ(changed(), 1);

    keyboard.dispatch(QStringLiteral("123_3"));  // Ctrl+Shift+F12 does nothing
    EXPECT_EQ(changed(), 1);
}

TEST_F(DocumentStampTest, AnotherPaperOrDirectionTakesTheStampAway)
{
    deliverPicture();
    // The unary plus turns each captureless lambda into a plain function pointer, so both share
    // one type in the initializer list.
    for (const auto change : {+[](AddressDocument& d) { d.setPaper(4); }, +[](AddressDocument& d) { d.selectDirection(0); }}) {
        // Each pass places the stamp again, because the previous change hid it.
        ASSERT_TRUE(document.placeStamp());
        document.moveStamp(QPointF(3, 4));
        EXPECT_EQ(document.stamp().place.topLeft(), QPointF(3, 4));
        change(document);
        EXPECT_FALSE(document.stamp().shown);
    }
}

TEST_F(DocumentStampTest, APictureLargerThanThePaperIsReportedAndNotPlaced)
{
    deliverPicture();
    ASSERT_TRUE(document.placeStamp());
    const StampImage before = document.stamp();
    // The log starts after the successful placement, so it counts only notices from the refused
    // attempts.
    test::NoticeLog notices(document);

    const struct {
        const char* name;
        QImage picture;
        const char* size;  // as the message gives it
    } cases[] = {
        // 10 x 10 dots at 1 dot per metre: 10 m on paper, from a file of 90 bytes.
        {"a tiny resolution", Picture(10, 10, 1), "10000 × 10000"},
        {"wider than the postcard", Picture(1200, 100, 11811), "101.6 × 8.5"},
        {"taller than the postcard", Picture(100, 1800, 11811), "8.5 × 152.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompter is cleared each round, so exactly one question per refused file is
        // expected.
        prompter.clear();
        test::WriteFileBytes(dir.filePath(StampImage::kFileName), Encoded(c.picture, "PNG"));
        EXPECT_FALSE(document.placeStamp());
        ASSERT_EQ(prompter.questions().size(), 1);
        const auto& message = prompter.questions()[0];
        EXPECT_EQ(message.title, QStringLiteral("Quenby[Vorliskアプリ]"));
        EXPECT_EQ(message.text, QStringLiteral("スタンプ文字画像「%1」は %2 mm あり、用紙「官製はがき」（100 × 148 mm）より大きいため配置できません。")
                                    .arg(dir.filePath(StampImage::kFileName), QString::fromUtf8(c.size)));
        EXPECT_EQ(message.icon, Prompter::Icon::Critical);
        // The stamp on the preview stays as it was.
        EXPECT_TRUE(document.stamp().shown);
        EXPECT_EQ(document.stamp().place, before.place);
        EXPECT_EQ(document.stamp().picture, before.picture);
    }
    // A refused picture sends no Stamp notice at all.
    EXPECT_EQ(notices.count(), 0);

    // As large as the paper is still a stamp.
    prompter.clear();
    // 1181 and 1748 dots at 11.811 per mm are about 99.99 × 148.0 mm, within the 100 × 148 mm
    // postcard.
    test::WriteFileBytes(dir.filePath(StampImage::kFileName), Encoded(Picture(1181, 1748, 11811), "PNG"));
    EXPECT_TRUE(document.placeStamp());
    EXPECT_TRUE(prompter.questions().isEmpty());
}

}  // namespace
}  // namespace quenby
