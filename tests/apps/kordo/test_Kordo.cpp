/*
 * Tests the stamp-text tool kordo.exe at two levels. The built executable runs as a child process
 * with its data home pointed at a temporary folder. KordoCommandLine and StampSession are also
 * called in-process against that same data folder. A session is built from the data folder and a
 * parsed command line, renders a picture with the text engine, and its finish writes the picture,
 * saves the settings and sends a key command to a listener under Quenby's caption. A last test
 * reads the Ninja build file to check which libraries the tool links.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "apps/kordo/KordoCommandLine.h"
#include "apps/kordo/StampSession.h"
#include "base/Cp932.h"
#include "document/StampImage.h"
#include "platform/core/UnixKeyCommandChannel.h"
#include "platform/text/PangoTextEngine.h"
#include "suite/StampToolFiles.h"
#include "suite/SuiteNames.h"
#include "support/FileBytes.h"
#include "support/ServeUntil.h"
#include "support/TemporaryRuntimeFolder.h"

#include <future>

namespace quenby {
namespace {

// The tests run the tool straight from the build tree, so it must be built before they run.
const QString kBuiltTool = QStringLiteral(QUENBY_BINARY_DIR "/Quenby/kordo.exe");

// Exit code and both output streams of one run, decoded as UTF-8.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

class KordoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(runtime.isValid());
        // The in-process sessions and the child process both use this folder, so every test starts
        // with it existing and empty.
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
    }
    // The tool run from the build, its data in the temporary folder's "Quenby".
    Finished run(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the data home changes and the rest of the environment is inherited, so the tool's
        // data folder is the same path dataFolder returns.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.path());
        process.setProcessEnvironment(environment);
        process.start(kBuiltTool, arguments);
        // Sixty seconds; a timeout is recorded as a failure, but the output is still returned so
        // the test's own checks can show it.
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString dataFolder() const { return folder.filePath(QStringLiteral("Quenby")); }
    QString dataFile(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }
    // Writes settings in the tool's stored form: one line per entry joined with CR LF, a final CR
    // LF, encoded as CP932 with Unmappable::Question for characters the encoding lacks.
    void writeSettings(const StampSettings& settings)
    {
        test::WriteFileBytes(dataFile(StampToolFiles::kSettingsName),
                             EncodeCp932(settings.lines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                         Unmappable::Question));
    }

    QTemporaryDir folder;
    test::TemporaryRuntimeFolder runtime;
    PangoTextEngine engine;
};

TEST_F(KordoTest, TheCommandLineTakesTheCallerAndTheSizeNumber)
{
    using Action = KordoCommandLine::Action;
    // Each row gives the arguments and the expected action, length and turn. A leading minus on
    // the size number means turned, with the length taken without the sign. Zero, a decimal comma,
    // an extra argument and the listed render misuses are errors.
    const struct {
        QStringList arguments;
        Action action;
        std::optional<double> length;
        bool turned;
    } cases[] = {
        {{QStringLiteral("quen"), QStringLiteral("20")}, Action::Window, 20, false},
        {{QStringLiteral("quen"), QStringLiteral("-22")}, Action::Window, 22, true},
        {{QStringLiteral("quen")}, Action::Window, std::nullopt, false},
        {{}, Action::Window, std::nullopt, false},
        {{QStringLiteral("quen"), QStringLiteral("0")}, Action::Error, std::nullopt, false},
        {{QStringLiteral("quen"), QStringLiteral("2,5")}, Action::Error, std::nullopt, false},
        {{QStringLiteral("quen"), QStringLiteral("20"), QStringLiteral("x")}, Action::Error, std::nullopt, false},
        {{QStringLiteral("--render")}, Action::Error, std::nullopt, false},
        {{QStringLiteral("--render"), QStringLiteral("a.bmp")}, Action::Error, std::nullopt, false},
        {{QStringLiteral("--render"), QStringLiteral("a.png"), QStringLiteral("a/b/c")}, Action::Error, std::nullopt, false},
        {{QStringLiteral("--colour")}, Action::Error, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const KordoCommandLine command = KordoCommandLine::parse(c.arguments);
        const std::string label = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(command.action, c.action) << label;
        EXPECT_EQ(command.lengthMm, c.length) << label;
        EXPECT_EQ(command.turned, c.turned) << label;
    }
    // A slash in the render text splits it into lines, so two parts become two lines joined by a
    // newline.
    const KordoCommandLine render = KordoCommandLine::parse(
        {QStringLiteral("--render"), QStringLiteral("a.png"), QStringLiteral("請求書/在中")});
    EXPECT_EQ(render.action, Action::Render);
    EXPECT_EQ(render.text, QStringLiteral("請求書\n在中"));
}

TEST_F(KordoTest, TheRenderWritesThePictureOfTheSavedSettings)
{
    // A column 30 mm long: the length runs down the text, so the picture must come out taller than
    // wide.
    StampSettings settings;
    settings.vertical = true;
    settings.lengthMm = 30;
    writeSettings(settings);
    const QString file = folder.filePath(QStringLiteral("stamp.png"));
    const Finished r = run({QStringLiteral("--render"), file, QStringLiteral("親展")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const auto stamp = StampImage::fromFile(file);
    ASSERT_TRUE(stamp.has_value());
    // The command gives no size number, so this length can come only from the settings written
    // above.
    EXPECT_NEAR(stamp->naturalSizeMm.height(), 30, 0.05);
    EXPECT_LT(stamp->naturalSizeMm.width(), stamp->naturalSizeMm.height());
    // The render changes no file of the data folder.
    EXPECT_EQ(StampSettings::read(dataFile(StampToolFiles::kSettingsName)).settings, settings);
    // A render goes only to the named file; no picture appears in the data folder.
    EXPECT_FALSE(QFile::exists(dataFile(StampToolFiles::kPictureName)));
}

TEST_F(KordoTest, HelpVersionAndErrorsAreOneLineAnswers)
{
    const Finished help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--render"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QLatin1String(KordoCommandLine::kPressOkVariable)));
    const Finished version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Sarvo (kordo.exe) 23.00\n"));
    // A size number that is not a number and an unsupported picture extension are usage errors:
    // exit code 2 and exactly one line on standard error.
    for (const QStringList& arguments : {QStringList{QStringLiteral("quen"), QStringLiteral("abc")},
                                         QStringList{QStringLiteral("--render"), QStringLiteral("x.jpg")}}) {
        const Finished r = run(arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    }
    // A path through folders that do not exist fails at run time with exit code 1, apart from the
    // usage errors above.
    const Finished unwritable = run({QStringLiteral("--render"), folder.filePath(QStringLiteral("no/such/a.png"))});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains(QStringLiteral("を書き込めません"))) << unwritable.err.toStdString();
}

TEST_F(KordoTest, TheSizeNumberGivesTheLengthAndAMissingOrDamagedFileTheDefaultsWithANote)
{
    {
        // No settings file exists yet. The text falls back to the defaults, the size number sets
        // length 19 and the turn, and the note must mention quenstmp.
        const StampSession session(dataFolder(), KordoCommandLine::parse({QStringLiteral("quen"), QStringLiteral("-19")}));
        EXPECT_EQ(session.look.settings.text, StampSettings{}.text);
        EXPECT_EQ(session.look.lengthMm, 19);
        EXPECT_TRUE(session.look.turned);
        EXPECT_TRUE(session.note().contains(QStringLiteral("quenstmp"))) << session.note().toStdString();
        // Turned, the length lies across the picture.
        const QSizeF mm = StampPicture::sizeOnPaperMm(session.render(engine));
        EXPECT_NEAR(mm.height(), 19, 0.05);
    }
    // A hand-written file with empty leading lines and a length of 1e999, which is beyond the
    // range of a double.
    test::WriteFileBytes(dataFile(StampToolFiles::kSettingsName), "\r\n\r\n\r\n\r\nquen\r\nIPAMincho\r\n1e999\r\n 1 \r\n");
    const StampSession damaged(dataFolder(), KordoCommandLine::parse({QStringLiteral("quen")}));
    // The damage yields a note, yet the test expects the face and the vertical setting to come
    // through, with a length of 20.
    EXPECT_FALSE(damaged.note().isEmpty());
    EXPECT_EQ(damaged.look.settings.face, QStringLiteral("IPAMincho"));
    EXPECT_TRUE(damaged.look.settings.vertical);
    EXPECT_EQ(damaged.look.lengthMm, 20);

    // A file written whole from the defaults reads without a note.
    writeSettings(StampSettings{});
    EXPECT_TRUE(StampSession(dataFolder(), KordoCommandLine::parse({QStringLiteral("quen")})).note().isEmpty());
}

TEST_F(KordoTest, OkWritesThePictureSavesTheSettingsAndTellsQuenby)
{
    // Size number 18 with no turn; the text and frame are changed on the session's look before the
    // picture is rendered.
    StampSession session(dataFolder(), KordoCommandLine::parse({QStringLiteral("quen"), QStringLiteral("18")}));
    session.look.settings.text = {QStringLiteral("見本")};
    session.look.settings.frame = StampSettings::Frame::Double;
    const QImage picture = session.render(engine);

    // A real channel listening under Quenby's caption receives what finish sends, and its handler
    // records each command's text.
    UnixKeyCommandChannel channel;
    QStringList received;
    KeyCommandChannel::Handlers handlers;
    handlers.keyCommand = [&](quint32, const QString& text) {
        // Quenby reads the picture when the command comes: it is in place by then.
        EXPECT_TRUE(StampImage::fromFile(session.picturePath()).has_value());
        received.append(text);
    };
    ASSERT_EQ(channel.install(SuiteNames::kQuenbyCaption, handlers).installed, KeyCommandChannel::Installed::Listening);
    // finish runs on another thread, so this thread can keep serving the channel's events through
    // ServeUntil until the future is ready, for at most 30 seconds.
    auto finishing = std::async(std::launch::async, [&] { return session.finish(picture); });
    ASSERT_TRUE(test::ServeUntil([&] { return finishing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                 30000));
    const StampSession::Finished finished = finishing.get();
    EXPECT_TRUE(finished.pictureWritten);
    EXPECT_TRUE(finished.quenbyTold);
    EXPECT_TRUE(finished.messages.isEmpty()) << finished.messages.join(QLatin1Char(' ')).toStdString();
    // Exactly one command arrives, and its text is six UTF-16 units ending in a NUL.
    EXPECT_EQ(received, QStringList{QString::fromUtf16(u"123_1\0", 6)});

    const auto stamp = StampImage::fromFile(session.picturePath());
    ASSERT_TRUE(stamp.has_value());
    EXPECT_NEAR(stamp->naturalSizeMm.width(), StampPicture::sizeOnPaperMm(picture).width(), 0.001);
    // The saved settings hold the edited text and frame, and the length taken from the size
    // number.
    const StampSettingsRead saved = StampSettings::read(session.settingsPath());
    EXPECT_TRUE(saved.complete);
    EXPECT_EQ(saved.settings.text, QStringList{QStringLiteral("見本")});
    EXPECT_EQ(saved.settings.frame, StampSettings::Frame::Double);
    EXPECT_EQ(saved.settings.lengthMm, 18);
}

TEST_F(KordoTest, WithNoQuenbyListeningOkSaysSoAndKeepsThePicture)
{
    // No channel is installed in this test, so nothing listens under Quenby's caption.
    const StampSession session(dataFolder(), KordoCommandLine::parse({QStringLiteral("quen"), QStringLiteral("20")}));
    const StampSession::Finished finished = session.finish(session.render(engine));
    EXPECT_TRUE(finished.pictureWritten);
    EXPECT_FALSE(finished.quenbyTold);
    ASSERT_EQ(finished.messages.size(), 1);
    // The single message names the caption that went unanswered, and the picture stays on disk.
    EXPECT_TRUE(finished.messages[0].contains(SuiteNames::kQuenbyCaption));
    EXPECT_TRUE(StampImage::fromFile(session.picturePath()).has_value());
}

TEST_F(KordoTest, APictureThatCannotBeWrittenIsReportedAndNothingIsSent)
{
    // A folder in the picture's place.
    ASSERT_TRUE(QDir().mkpath(dataFile(StampToolFiles::kPictureName)));
    const StampSession session(dataFolder(), KordoCommandLine::parse({QStringLiteral("quen"), QStringLiteral("20")}));
    // Writing the picture fails and finish goes no further: no key command is sent and no settings
    // are saved.
    const StampSession::Finished finished = session.finish(session.render(engine));
    EXPECT_FALSE(finished.pictureWritten);
    EXPECT_FALSE(finished.quenbyTold);
    ASSERT_EQ(finished.messages.size(), 1);
    EXPECT_TRUE(finished.messages[0].contains(StampToolFiles::kPictureName)) << finished.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(dataFile(StampToolFiles::kSettingsName))) << "nothing saved for a stamp not made";
}

}  // namespace
}  // namespace quenby

namespace quenby {
namespace {

// The tool links what the companions share, the platform's core and its text engine: nothing
// of Quenby's document, layout, print or window, nor the print system.
TEST(KordoLinks, OnlyTheSuiteThePlatformCoreAndTheTextEngine)
{
    // The link line comes from build.ninja in the build tree; builds made by other generators skip
    // the test.
    QFile ninja(QStringLiteral(QUENBY_BINARY_DIR "/build.ninja"));
    if (!ninja.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "not a Ninja build";
    QString libraries;
    bool inLinkStep = false;
    while (!ninja.atEnd()) {
        const QString line = QString::fromUtf8(ninja.readLine());
        // Each build statement starts a new step. Only kordo.exe's link step is watched, and the
        // last LINK_LIBRARIES line inside it is kept.
        if (line.startsWith(QLatin1String("build ")))
            inLinkStep = line.startsWith(QLatin1String("build Quenby/kordo.exe:"));
        else if (inLinkStep && line.trimmed().startsWith(QLatin1String("LINK_LIBRARIES")))
            libraries = line;
    }
    // If no link line was found, libraries is empty and every required check here fails.
    for (const char* library : {"libquenby_suite.a", "libquenby_platform_core.a", "libquenby_platform_text.a"})
        EXPECT_TRUE(libraries.contains(QLatin1String(library))) << library << ": " << libraries.toStdString();
    // A substring match: any link entry that contains one of these names fails the test.
    for (const char* library : {"quenby_platform_printing", "quenby_platform_widgets", "quenby_layout", "quenby_document",
                                "quenby_print", "quenby_companions", "quenby_shell", "cups"})
        EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library;
}

}  // namespace
}  // namespace quenby
