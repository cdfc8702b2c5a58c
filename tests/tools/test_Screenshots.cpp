/*
 * Runs the screenshot tool into a fresh temporary folder before each test, producing the help
 * page's pictures and the README screenshot, and compares them with the pictures committed in the
 * source tree. One test checks that every picture the help page references is rendered at its
 * committed size. Another checks that the README screenshot has its committed size and is pixel
 * for pixel the rendered window picture. The last counts dark pixels in the window picture's
 * preview area.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kTool = QStringLiteral(QUENBY_BINARY_DIR "/tools/screenshots/quenby-screenshots");
const QString kSource = QStringLiteral(QUENBY_SOURCE_DIR);

// The help page's and the README's pictures are made by the screenshot tool from the window as
// it is; a committed picture of another size was made from an older window (re-render them with
// `cmake --build build --target screenshots`).
class Screenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QProcess tool;
        tool.start(kTool, {m_folder.filePath(QStringLiteral("help")), m_folder.filePath(QStringLiteral("screenshot.png"))});
        // Allows the tool 60 seconds; a crash or a nonzero exit fails the test, with the tool's
        // stderr in the message.
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
    QString rendered(const QString& name) const { return m_folder.filePath(QStringLiteral("help/") + name); }

    QTemporaryDir m_folder;
};

TEST_F(Screenshots, EveryPictureOfTheHelpPageIsRenderedInItsCommittedSize)
{
    QFile page(kSource + QStringLiteral("/src/app/resources/quen.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Only src attributes written in double quotes directly after "<img " are found.
    const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    for (const auto& match : image.globalMatch(html)) {
        const QString name = match.captured(1);
        ++pictures;
        const QImage made(rendered(name));
        const QImage committed(kSource + QStringLiteral("/src/app/resources/") + name);
        ASSERT_FALSE(made.isNull()) << name.toStdString() << " is shown by the help page but not rendered";
        ASSERT_FALSE(committed.isNull()) << name.toStdString();
        EXPECT_EQ(std::pair(committed.width(), committed.height()), std::pair(made.width(), made.height()))
            << name.toStdString();
    }
    // At least one match is required, so a help page or pattern that matches nothing cannot pass
    // unchecked.
    EXPECT_GT(pictures, 0);
}

TEST_F(Screenshots, TheReadmesScreenshotIsTheWindowInItsCommittedSize)
{
    const QImage made(m_folder.filePath(QStringLiteral("screenshot.png")));
    const QImage committed(kSource + QStringLiteral("/docs/screenshot.png"));
    ASSERT_FALSE(made.isNull());
    ASSERT_FALSE(committed.isNull());
    EXPECT_EQ(std::pair(committed.width(), committed.height()), std::pair(made.width(), made.height()));
    // The README screenshot must equal the rendered window picture pixel for pixel, not only in
    // size.
    EXPECT_EQ(made, QImage(rendered(QStringLiteral("quen-window.png"))));
}

// The window's picture shows the example address: the preview holds dark text.
TEST_F(Screenshots, TheWindowsPictureShowsTheFilledPreview)
{
    const QImage window(rendered(QStringLiteral("quen-window.png")));
    ASSERT_FALSE(window.isNull());
    int dark = 0;
    // Scans the middle half of the rows and columns from 1/8 to 3/8 of the width; in an 800 x 600
    // picture that is x 100 to 299 and y 150 to 449, 60,000 pixels, of which more than 500 must
    // have a gray level below 80.
    for (int y = window.height() / 4; y < window.height() * 3 / 4; ++y) {
        for (int x = window.width() / 8; x < window.width() * 3 / 8; ++x)
            dark += qGray(window.pixel(x, y)) < 80;
    }
    EXPECT_GT(dark, 500);
}

}  // namespace
