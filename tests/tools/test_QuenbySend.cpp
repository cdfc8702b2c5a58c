/*
 * Runs the built quenby-send tool as a child process against a UnixKeyCommandChannel listening in
 * a temporary runtime folder, and checks what reaches the channel's handlers along with the tool's
 * exit code and output. The fixture's handlers record each key command's identifier and text and
 * count activations and hand-overs, and run() keeps this thread's event loop turning until the
 * tool exits. Exit code 0 means delivered, 1 means no window is listening and 2 means a
 * command-line error. A last test reads build.ninja to check which libraries the tool links.
 */
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/core/UnixKeyCommandChannel.h"
#include "support/TemporaryRuntimeFolder.h"

namespace quenby {
namespace {

const QString kSender = QStringLiteral(QUENBY_BINARY_DIR "/tools/quenby-send/quenby-send");
// The caption the tool addresses when no --caption is given; the "no window" error quotes it.
const QString kCaption = QStringLiteral("Quenby[Vorliskアプリ]");

// exitCode stays -1 unless run() fills it from the finished process.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

class QuenbySendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        // Set before any test installs a channel, so whatever the channel delivers is recorded.
        handlers.keyCommand = [this](quint32 identifier, const QString& text) {
            identifiers.append(identifier);
            received.append(text);
        };
        handlers.activate = [this] { ++activations; };
        handlers.handOver = [this] { ++handOvers; };
    }

    // Runs the sender while this thread's event loop serves the channel.
    Finished run(const QStringList& arguments)
    {
        QProcess process;
        process.start(kSender, arguments);
        EXPECT_TRUE(process.waitForStarted(10000));
        // Waits with qWaitFor, which processes events, not waitForFinished, which would block this
        // thread, keep the channel from answering and leave the tool waiting until the timeout.
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000));
        // Both pipes are read only after exit, so each test sees the tool's whole output.
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    test::TemporaryRuntimeFolder runtime;
    KeyCommandChannel::Handlers handlers;
    QList<QString> received;
    QList<quint32> identifiers;
    int activations = 0;
    int handOvers = 0;
};

TEST_F(QuenbySendTest, AKeyCommandIsSentWithItsZeroByteAndWaitedFor)
{
    UnixKeyCommandChannel channel;
    ASSERT_EQ(channel.install(kCaption, handlers).installed, KeyCommandChannel::Installed::Listening);
    const Finished sent = run({QStringLiteral("--id"), QStringLiteral("42"), QStringLiteral("120_1")});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_TRUE(sent.err.isEmpty());
    ASSERT_EQ(received.size(), 1);
    // The text arrives with its terminating zero byte: six UTF-16 units, "120_1" plus \0.
    EXPECT_EQ(received[0], QString::fromUtf16(u"120_1\0", 6));
    EXPECT_EQ(identifiers[0], 42u);

    const Finished activated = run({QStringLiteral("--activate")});
    EXPECT_EQ(activated.exitCode, 0) << activated.err.toStdString();
    EXPECT_EQ(activations, 1);

    const Finished handedOver = run({QStringLiteral("--hand-over")});
    EXPECT_EQ(handedOver.exitCode, 0) << handedOver.err.toStdString();
    EXPECT_EQ(handOvers, 1);
    // A hand-over is neither an activation nor a key command, so the earlier counts stay as they
    // were.
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(received.size(), 1);
}

TEST_F(QuenbySendTest, AnyCaptionCanBeAddressed)
{
    UnixKeyCommandChannel channel;
    const QString caption = QStringLiteral("Pimbrel[Vorliskアプリ]");
    ASSERT_EQ(channel.install(caption, handlers).installed, KeyCommandChannel::Installed::Listening);
    // Without --caption the tool addresses the default caption, where nothing listens, so it exits
    // 1 and nothing is received.
    EXPECT_EQ(run({QStringLiteral("123_1")}).exitCode, 1);
    EXPECT_EQ(run({QStringLiteral("--caption"), caption, QStringLiteral("123_1")}).exitCode, 0);
    EXPECT_EQ(received.size(), 1);
}

TEST_F(QuenbySendTest, NoWindowIsOneClearLineAndAFailure)
{
    const Finished r = run({QStringLiteral("120_1")});
    EXPECT_EQ(r.exitCode, 1);
    // Exactly one line on stderr, ending in a newline, and nothing on stdout.
    EXPECT_EQ(r.err, QStringLiteral("quenby-send: no window \"Quenby[Vorliskアプリ]\" is listening\n"));
    EXPECT_TRUE(r.out.isEmpty());
}

TEST_F(QuenbySendTest, CommandLineErrorsAreOneLineEach)
{
    // Each case is malformed: no command, a command combined with --activate or --hand-over, both
    // modes together, a non-numeric id, an unknown option, --caption without a value, and two
    // commands.
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("--activate"), QStringLiteral("120_1")},
                                         QStringList{QStringLiteral("--hand-over"), QStringLiteral("120_1")},
                                         QStringList{QStringLiteral("--hand-over"), QStringLiteral("--activate")},
                                         QStringList{QStringLiteral("--id"), QStringLiteral("x"), QStringLiteral("120_1")},
                                         QStringList{QStringLiteral("--colour")}, QStringList{QStringLiteral("--caption")},
                                         QStringList{QStringLiteral("120_1"), QStringLiteral("123_1")}}) {
        const Finished r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    }
    // Help is no error: it exits 0 and goes to stdout.
    const Finished help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--activate")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("--hand-over")));
}

// A small program links the platform's core and the suite: nothing of the document or the layout,
// of Qt Gui, Pango, Cairo, fontconfig, HarfBuzz or CUPS. Read from the link step the build runs.
TEST(QuenbySendLinks, OnlyThePlatformCoreAndTheSuite)
{
    QFile ninja(QStringLiteral(QUENBY_BINARY_DIR "/build.ninja"));
    if (!ninja.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "not a Ninja build";
    QString libraries;
    bool inLinkStep = false;
    while (!ninja.atEnd()) {
        const QString line = QString::fromUtf8(ninja.readLine());
        // Each "build " line starts a new edge, so inLinkStep is true only inside the edge that
        // produces the tool, and only its LINK_LIBRARIES line is kept.
        if (line.startsWith(QLatin1String("build ")))
            inLinkStep = line.startsWith(QLatin1String("build tools/quenby-send/quenby-send:"));
        else if (inLinkStep && line.trimmed().startsWith(QLatin1String("LINK_LIBRARIES")))
            libraries = line;
    }
    ASSERT_TRUE(libraries.contains(QStringLiteral("libquenby_platform_core.a"))) << libraries.toStdString();
    ASSERT_TRUE(libraries.contains(QStringLiteral("libquenby_suite.a"))) << libraries.toStdString();
    // Plain substring checks: "quenby_platform.a" does not match "libquenby_platform_core.a",
    // because "_core" follows "quenby_platform" there, so only the full platform library is
    // excluded.
    for (const char* library : {"quenby_platform_text", "quenby_platform_printing", "quenby_platform.a", "quenby_layout",
                                "quenby_document", "Qt6Gui", "Qt6Widgets", "pango", "cairo", "fontconfig", "harfbuzz", "cups"})
        EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library;
}

}  // namespace
}  // namespace quenby
