/*
 * Tests the desktop launcher against a real key command channel installed on the test thread under
 * the address book's caption. Each launcher call that needs an answer runs on another thread while
 * this thread serves the event loop, because the channel's handlers run only from that loop.
 * Handlers append to one list, so a single comparison checks what arrived and in what order. A
 * last test starts a shell in a temporary folder and reads back where it ran.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

#include "platform/widgets/QtDesktopLauncher.h"
#include "platform/core/UnixKeyCommandChannel.h"
#include "support/ServeUntil.h"
#include "support/TemporaryRuntimeFolder.h"

namespace quenby {
namespace {

using namespace std::chrono_literals;

const QString kAddressBook = QStringLiteral("Pimbrel[Vorliskアプリ]");

// The address book's window, on this thread; the launcher speaks to it from another, as this
// program's window would from its own process.
class QtDesktopLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        KeyCommandChannel::Handlers handlers;
        handlers.keyCommand = [this](quint32, const QString& text) { received << text; };
        handlers.activate = [this] { received << QStringLiteral("activated"); };
        ASSERT_EQ(addressBook.install(kAddressBook, handlers).installed, KeyCommandChannel::Installed::Listening);
    }

    // Runs the blocking call on its own thread and serves this thread's event loop until the call
    // has returned; without serving, the channel could never answer and the call would wait.
    template <typename Call>
    bool whileServing(Call call)
    {
        auto result = std::async(std::launch::async, call);
        EXPECT_TRUE(test::ServeUntil([&] { return result.wait_for(0s) == std::future_status::ready; }, 40000));
        // If ServeUntil gave up, get() still blocks until the call ends.
        return result.get();
    }

    // Declared first, so it is built before the channel and launcher and destroyed after them.
    test::TemporaryRuntimeFolder runtime;
    UnixKeyCommandChannel addressBook;
    QtDesktopLauncher launcher;
    QStringList received;
};

TEST_F(QtDesktopLauncherTest, TheAddressBooksWindowIsActivatedAndSentItsKeyCommand)
{
    EXPECT_TRUE(whileServing([this] { return launcher.activateWindow(kAddressBook); }));
    EXPECT_TRUE(whileServing([this] { return launcher.sendKeyCommand(kAddressBook, QStringLiteral("123_1")); }));
    // The text travels with its terminating zero byte, six bytes in all.
    EXPECT_EQ(received, (QStringList{QStringLiteral("activated"), QString::fromLatin1("123_1\0", 6)}));
}

TEST_F(QtDesktopLauncherTest, AWindowThatDoesNotListenIsNotFoundAndNothingIsSent)
{
    EXPECT_FALSE(launcher.activateWindow(QStringLiteral("Nobody[Vorliskアプリ]")));
    EXPECT_FALSE(launcher.sendKeyCommand(QStringLiteral("Nobody[Vorliskアプリ]"), QStringLiteral("123_1")));
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(QtDesktopLauncherTest, AProgramStartsInTheFolderItIsGiven)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString marker = folder.filePath(QStringLiteral("started-in"));
    ASSERT_TRUE(launcher.startProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("pwd > started-in")},
                                      folder.path()));
    ASSERT_TRUE(test::ServeUntil([&] { return QFile(marker).size() > 0; }, 10000));
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QDir(QString::fromLocal8Bit(file.readAll()).trimmed()).canonicalPath(), QDir(folder.path()).canonicalPath());
}

}  // namespace
}  // namespace quenby
