// Quenby's window and the stamp-text tool together: the stamp button starts the built
// kordo.exe from the program folder, the tool presses OK (as the tests ask it to) and answers
// over the real key-command channel, and the stamp lands on Quenby's preview and its print.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

#include "apps/kordo/KordoCommandLine.h"
#include "apps/kordo/StampSession.h"
#include "base/PaperCatalogue.h"
#include "document/StampImage.h"
#include "platform/core/UnixKeyCommandChannel.h"
#include "platform/widgets/QtDesktopLauncher.h"
#include "print/PrintCommand.h"
#include "shell/Form1Harness.h"
#include "shell/PictureButton.h"
#include "shell/ScreenMm.h"
#include "suite/StampToolFiles.h"
#include "support/InkBounds.h"
#include "support/PaperNamed.h"
#include "support/PdfTools.h"
#include "support/ScopedEnvironment.h"
#include "support/ServeUntil.h"
#include "support/TemporaryRuntimeFolder.h"

namespace quenby {
namespace {

const QString kBuiltTool = QStringLiteral(QUENBY_BINARY_DIR "/Quenby/kordo.exe");

class KordoEndToEndTest : public Form1Harness {
protected:
    void SetUp() override
    {
        Form1Harness::SetUp();
        ASSERT_TRUE(runtime.isValid());
        // The tool beside quenby in the program folder, as installed.
        const QString programFolder = environment().programFolder;
        ASSERT_TRUE(QDir().mkpath(programFolder));
        ASSERT_TRUE(QFile::copy(kBuiltTool, programFolder + QStringLiteral("/kordo.exe")));
    }

    // The window goes before the channel and the launcher it was given, which the fixture's
    // members would otherwise take down first.
    void TearDown() override
    {
        m_form.reset();
        Form1Harness::TearDown();
    }

    Form1& startWithTheRealChannel()
    {
        m_form = std::make_unique<Form1>(environment(), prompter, faces, engine, printer, desktop, &realChannel);
        activate(*m_form);
        return *m_form;
    }

    test::TemporaryRuntimeFolder runtime;
    // The tool finds its data folder as Quenby does: the data home and the program folder's name.
    test::ScopedEnvironment dataHome{"XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("data")))};
    test::ScopedEnvironment pressOk{KordoCommandLine::kPressOkVariable, "1"};
    QtDesktopLauncher desktop;
    UnixKeyCommandChannel realChannel;
};

TEST_F(KordoEndToEndTest, TheStampButtonMakesAStampThatLandsAtThePapersStartPlaceAndPrints)
{
    Form1& form = startWithTheRealChannel();
    AddressDocument& document = form.document();
    // Nothing but the stamp on the printed page.
    document.setCheckS(0, 0);
    document.setCheckS(1, 0);
    for (const int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        document.selectDirection(direction);
        ASSERT_FALSE(document.stamp().shown);
        QFile::remove(document.DataFolder() + QStringLiteral("/") + StampToolFiles::kPictureName);

        QTest::mouseClick(form.CommandOption(7), Qt::LeftButton);
        ASSERT_TRUE(test::ServeUntil([&] { return document.stamp().shown; }, 60000)) << "the tool never answered";

        // What the tool showed: the stamp of Quenby's first settings, 20 mm long.
        const StampSession tool(document.DataFolder(), KordoCommandLine::parse({QStringLiteral("quen"), QStringLiteral("20")}));
        const QSizeF shown = StampPicture::sizeOnPaperMm(tool.render(engine));
        EXPECT_NEAR(shown.width(), 20, 0.05);
        const StampImage& stamp = document.stamp();
        EXPECT_NEAR(stamp.naturalSizeMm.width(), shown.width(), 0.2);
        EXPECT_NEAR(stamp.naturalSizeMm.height(), shown.height(), 0.2);
        const QRectF start = StampImage::startPlace(document.paper(), stamp.naturalSizeMm);
        EXPECT_EQ(stamp.place, start);
        EXPECT_TRUE(form.Image1()->isVisible());
        EXPECT_EQ(form.Image1()->geometry(), ScreenMm(form).rect(QRectF(start.topLeft() * document.PreviewScale(), start.size() * document.PreviewScale())));

        // Printed at that size and as the preview shows it, upright on the sheet in both
        // directions: the print set-up turns the picture for the turned page of vertical writing.
        PrintChoice choice;
        choice.paperSettingText = QStringLiteral("000 Auto-1");
        const qsizetype index = printer.jobs().size();
        ASSERT_EQ(PrintCommand::run(document, printer, engine, choice, m_folder.path() + QLatin1Char('/')), std::nullopt);
        const QString pdf = m_folder.filePath(QStringLiteral("job%1.pdf").arg(direction));
        {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(printer.jobs().at(index).pdf);
        }
        const QSizeF sheet = test::PdfPageSizeMm(pdf);
        const QImage page = test::RenderPdfPage(pdf, 1, sheet, 20, m_folder.filePath(QStringLiteral("page%1").arg(direction)));
        const QSizeF ink = test::InkBoundsMm(page, 20, 20).size();
        EXPECT_NEAR(ink.width(), shown.width(), 0.2);
        EXPECT_NEAR(ink.height(), shown.height(), 0.2);
    }
}

// A landscape envelope asks for a negative size: the tool turns the stamp, and it lands at the
// landscape papers' start place.
TEST_F(KordoEndToEndTest, ALandscapeEnvelopeGetsTheStampTurned)
{
    Form1& form = startWithTheRealChannel();
    AddressDocument& document = form.document();
    const PaperEntry& envelope = test::PaperNamed("長形３号封筒横");
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        if (&PaperCatalogue::entry(i) == &envelope) {
            ASSERT_TRUE(document.setPaper(i));
        }
    }
    ASSERT_TRUE(document.paper().landscape());
    const QString size = StampToolFiles::sizeNumber(envelope);
    ASSERT_TRUE(size.startsWith(QLatin1Char('-')));

    QTest::mouseClick(form.CommandOption(7), Qt::LeftButton);
    ASSERT_TRUE(test::ServeUntil([&] { return document.stamp().shown; }, 60000)) << "the tool never answered";

    const StampSession tool(document.DataFolder(), KordoCommandLine::parse({QStringLiteral("quen"), size}));
    ASSERT_TRUE(tool.look.turned);
    const QSizeF shown = StampPicture::sizeOnPaperMm(tool.render(engine));
    const QSizeF natural = document.stamp().naturalSizeMm;
    EXPECT_NEAR(natural.height(), -size.toDouble(), 0.05) << "the length runs up the turned stamp";
    EXPECT_LT(natural.width(), natural.height());
    EXPECT_NEAR(natural.width(), shown.width(), 0.2);
    EXPECT_NEAR(natural.height(), shown.height(), 0.2);
    EXPECT_EQ(document.stamp().place, StampImage::startPlace(envelope, natural));
}

}  // namespace
}  // namespace quenby
