/*
 * Drives the stamp window through its own widgets and checks that each choice lands in the
 * session's settings at once, that the preview pixmap is drawn at the stamp's size on paper, and
 * that accepting writes the picture and settings files. Each test builds a StampSession over a
 * temporary folder from a parsed command line, then a StampWindow over that session, the Pango
 * engine and a list of three faces. A window whose text is cleared has a null picture, and
 * accepting it writes neither file.
 */
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "apps/kordo/StampSession.h"
#include "apps/kordo/StampWindow.h"
#include "document/StampImage.h"
#include "platform/text/PangoTextEngine.h"
#include "support/TemporaryRuntimeFolder.h"

namespace quenby {
namespace {

class StampWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(runtime.isValid());
        // Messages go to standard error instead of boxes that would wait for a user.
        qputenv(KordoCommandLine::kPressOkVariable, "1");
    }
    // Unsetting here keeps the variable from reaching later tests that run in the same process.
    void TearDown() override { qunsetenv(KordoCommandLine::kPressOkVariable); }

    // findChildren returns widgets in the order the window creates them, so the tests rely on that
    // order: line edit 0 is the first text line, 1 the second, combo 0 the direction, combo 3 the
    // frame.
    template <typename T>
    T* child(StampWindow& window, int index)
    {
        return window.findChildren<T*>().at(index);
    }

    QTemporaryDir folder;
    test::TemporaryRuntimeFolder runtime;
    PangoTextEngine engine;
    const QStringList faces{QStringLiteral("IPAMincho"), QStringLiteral("@IPAMincho"), QStringLiteral("IPAPGothic")};
};

TEST_F(StampWindowTest, TheChoicesRedrawThePreviewAtItsSizeOnPaperAndOkHandsThemOver)
{
    // The second argument is what the first check below measures as a preview 20 mm wide.
    StampSession session(folder.path(), KordoCommandLine::parse({QStringLiteral("quen"), QStringLiteral("20")}));
    StampWindow window(session, engine, faces);
    window.show();
    // No "quenstmp": the window says it starts from the first settings.
    const QLabel* note = window.findChild<QLabel*>(QStringLiteral("LabelNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("quenstmp")));

    // Turns the pixmap's pixel size into millimetres with the X DPI on both axes; at 96 dpi, 76 px
    // gives 76 × 25.4 / 96 ≈ 20.1 mm.
    const auto previewMm = [&] {
        const QSize pixels = window.preview()->pixmap().size();
        return QSizeF(pixels.width() * 25.4 / window.logicalDpiX(), pixels.height() * 25.4 / window.logicalDpiX());
    };
    // One screen pixel is the tolerance because the pixmap has a whole number of pixels; at 96 dpi
    // that is about 0.26 mm.
    const double screenPixelMm = 25.4 / window.logicalDpiX();
    EXPECT_NEAR(previewMm().width(), 20, screenPixelMm);

    QLineEdit* line2 = child<QLineEdit>(window, 1);
    QComboBox* direction = child<QComboBox>(window, 0);
    QComboBox* frame = child<QComboBox>(window, 3);
    QDoubleSpinBox* length = window.findChild<QDoubleSpinBox*>();
    // No apply step follows, so the checks at the end of this block show that each widget writes
    // straight into session.look.settings.
    child<QLineEdit>(window, 0)->setText(QStringLiteral("請求書"));
    line2->setText(QStringLiteral("在中"));
    direction->setCurrentIndex(1);
    frame->setCurrentIndex(0);
    length->setValue(30);
    EXPECT_EQ(session.look.settings.text, (QStringList{QStringLiteral("請求書"), QStringLiteral("在中")}));
    EXPECT_TRUE(session.look.settings.vertical);
    EXPECT_EQ(session.look.settings.frame, StampSettings::Frame::None);
    // With vertical text chosen, the 30 mm length shows up as the picture's height.
    const QSizeF onPaper = StampPicture::sizeOnPaperMm(window.picture());
    EXPECT_NEAR(onPaper.height(), 30, 0.05);
    EXPECT_NEAR(previewMm().height(), onPaper.height(), screenPixelMm);
    EXPECT_NEAR(previewMm().width(), onPaper.width(), screenPixelMm);

    // OK with no Quenby listening: the picture stays, the settings are saved, the window closes.
    window.accept();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const auto stamp = StampImage::fromFile(session.picturePath());
    ASSERT_TRUE(stamp.has_value());
    // The written picture carries its natural size, which must match the size on paper to within
    // 0.001 mm.
    EXPECT_NEAR(stamp->naturalSizeMm.height(), onPaper.height(), 0.001);
    const StampSettingsRead saved = StampSettings::read(session.settingsPath());
    EXPECT_TRUE(saved.complete);
    EXPECT_TRUE(saved.settings.vertical);
    EXPECT_EQ(saved.settings.text, session.look.settings.text);
    EXPECT_EQ(saved.settings.lengthMm, 30);
}

TEST_F(StampWindowTest, WithoutTextOkMakesNothing)
{
    StampSession session(folder.path(), KordoCommandLine::parse({QStringLiteral("quen")}));
    StampWindow window(session, engine, faces);
    // Clearing the first line leaves no text at all; the window is never shown in this test.
    child<QLineEdit>(window, 0)->clear();
    EXPECT_TRUE(window.picture().isNull());
    window.accept();
    EXPECT_FALSE(QFile::exists(session.picturePath()));
    EXPECT_FALSE(QFile::exists(session.settingsPath()));
}

}  // namespace
}  // namespace quenby
