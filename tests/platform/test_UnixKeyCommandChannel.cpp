/*
 * Exercises the Unix socket key command channel end to end: a channel installed on the test thread
 * listens under a caption in a temporary runtime folder, while senders on other threads, raw
 * clients and forked children connect to its socket. Because the channel's handlers run from the
 * test thread's event loop, every blocking sender is started with std::async and awaited while
 * events are served. The fixture records each handler call, and expectStillServing, run after each
 * disturbance, proves the channel still handles a well-formed command. Other tests cover install
 * conflicts, stale and foreign files, lock files, read timeouts, connection floods and peer
 * credentials.
 */
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <deque>
#include <future>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/KeyCommandAddress.h"
#include "platform/core/KeyCommandSender.h"
#include "platform/core/UnixKeyCommandChannel.h"
#include "platform/core/UnixSocket.h"
#include "support/RawKeyCommandClient.h"
#include "support/ServeUntil.h"
#include "support/TemporaryRuntimeFolder.h"

namespace quenby {
namespace {

using namespace std::chrono_literals;
using Installed = KeyCommandChannel::Installed;
using Outcome = KeyCommandSender::Outcome;
using test::RawKeyCommandClient;

// Both the installed channel and every sender find each other through this caption; the fixture's
// socketPath is derived from it.
const QString kCaption = QStringLiteral("Quenby[Vorliskアプリ]");
// Long enough for any machine; it only keeps a broken test from hanging.
constexpr auto kSenderTimeout = 30s;

// Assumes encode succeeds, so it is only used for kinds and data the tests know are valid; the
// identifier defaults to 0.
QByteArray Message(KeyCommandMessage::Kind kind, const QByteArray& data, quint32 identifier = 0)
{
    return *KeyCommandMessage::encode(kind, identifier, data);
}

// The complete message as a sender writes it, so raw clients can replay it whole or cut it short.
QByteArray KeyCommand(const char* text)
{
    return Message(KeyCommandMessage::Kind::KeyCommand, KeyCommandSender::keyCommandBytes(QString::fromLatin1(text)));
}

// Waits, serving the event loop, for a sender running on another thread.
KeyCommandSender::Result Finish(std::future<KeyCommandSender::Result>& sending)
{
    // A future from std::async waits in its destructor for its thread, so a sender that never
    // finishes still holds the test later; the limit only turns a broken run into a reported
    // failure first.
    const bool ready = test::ServeUntil([&] { return sending.wait_for(0s) == std::future_status::ready; }, 40000);
    EXPECT_TRUE(ready);
    return ready ? sending.get() : KeyCommandSender::Result{};
}

class UnixKeyCommandChannelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }

    // Identifiers and texts go to two parallel lists, so index i of each belongs to the same
    // message. handOver is left unset, and the hand-over test uses that as a window that takes no
    // hand-over.
    KeyCommandChannel::Handlers recording()
    {
        KeyCommandChannel::Handlers handlers;
        handlers.keyCommand = [this](quint32 identifier, const QString& text) {
            identifiers.append(identifier);
            received.append(text);
        };
        handlers.activate = [this] { ++activations; };
        return handlers;
    }

    void installRecording(UnixKeyCommandChannel& channel)
    {
        // An ASSERT in a helper returns only from the helper, so the calling test goes on after a
        // failed install.
        const auto result = channel.install(kCaption, recording());
        ASSERT_EQ(result.installed, Installed::Listening) << result.reason.toStdString();
    }

    QString socketPath() const { return KeyCommandAddress::socketPath(runtime.path(), kCaption); }

    // Static, and the lambda copies its arguments, so the sender thread touches no fixture state
    // while the test thread serves events.
    static std::future<KeyCommandSender::Result> sendLater(const QString& command, quint32 identifier = 0)
    {
        return std::async(std::launch::async,
                          [command, identifier] { return KeyCommandSender::sendKeyCommand(kCaption, command, identifier, kSenderTimeout); });
    }

    // A well-formed key command still reaches the handler.
    void expectStillServing(const QString& command = QStringLiteral("120_1"))
    {
        // Counted from the current size, so it works after any number of earlier messages.
        const qsizetype before = received.size();
        auto sending = sendLater(command);
        EXPECT_EQ(Finish(sending).outcome, Outcome::Handled);
        ASSERT_EQ(received.size(), before + 1);
        // The handler receives the command followed by a terminating zero character.
        EXPECT_EQ(received.last(), command + QChar(u'\0'));
    }

    test::TemporaryRuntimeFolder runtime;
    QList<QString> received;
    QList<quint32> identifiers;
    int activations = 0;
};

TEST_F(UnixKeyCommandChannelTest, TheSenderWaitsUntilTheHandlerHasFinished)
{
    UnixKeyCommandChannel channel;
    // Atomic because the sender thread writes it while the handler reads it on this thread.
    std::atomic<bool> senderReturned = false;
    bool senderWaitedThroughTheQuestion = false;
    KeyCommandChannel::Handlers handlers;
    handlers.keyCommand = [&](quint32 identifier, const QString& text) {
        identifiers.append(identifier);
        received.append(text);
        // A question keeps its own event loop running, as a message box does.
        QEventLoop question;
        QTimer::singleShot(100, &question, &QEventLoop::quit);
        question.exec();
        // Still false only if the sender stayed blocked through the whole nested loop, which shows
        // the answer goes out after the handler returns, not when the message arrives.
        senderWaitedThroughTheQuestion = !senderReturned;
    };
    ASSERT_EQ(channel.install(kCaption, handlers).installed, Installed::Listening);
    EXPECT_EQ(channel.socketPath(), socketPath());
    const QFileInfo file(socketPath());
    // The socket file must carry no read or write bits for group or others.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);

    auto sending = std::async(std::launch::async, [&] {
        const auto result = KeyCommandSender::sendKeyCommand(kCaption, QStringLiteral("123_1"), 77, kSenderTimeout);
        senderReturned = true;
        return result;
    });
    EXPECT_EQ(Finish(sending).outcome, Outcome::Handled);
    ASSERT_EQ(received.size(), 1);
    // Six UTF-16 units: the five characters and the terminating zero.
    EXPECT_EQ(received[0], QString::fromUtf16(u"123_1\0", 6));
    EXPECT_EQ(identifiers[0], 77u);
    EXPECT_TRUE(senderWaitedThroughTheQuestion);
}

TEST_F(UnixKeyCommandChannelTest, AnActivationReachesItsHandler)
{
    UnixKeyCommandChannel channel;
    installRecording(channel);
    auto sending = std::async(std::launch::async, [] { return KeyCommandSender::activate(kCaption, kSenderTimeout); });
    EXPECT_EQ(Finish(sending).outcome, Outcome::Handled);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(UnixKeyCommandChannelTest, AHandOverReachesItsHandlerAndIsRefusedWhereNoneIsInstalled)
{
    UnixKeyCommandChannel taking;
    KeyCommandChannel::Handlers handlers = recording();
    int handOvers = 0;
    handlers.handOver = [&] { ++handOvers; };
    ASSERT_EQ(taking.install(kCaption, handlers).installed, Installed::Listening);
    auto sending = std::async(std::launch::async, [] { return KeyCommandSender::handOver(kCaption, kSenderTimeout); });
    EXPECT_EQ(Finish(sending).outcome, Outcome::Handled);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(activations, 0);
    EXPECT_TRUE(received.isEmpty());
    // The first channel must go before another can listen under the same caption.
    ASSERT_TRUE(taking.remove());

    // A window that takes no hand-over (another program on the same channel) refuses it.
    UnixKeyCommandChannel notTaking;
    installRecording(notTaking);
    sending = std::async(std::launch::async, [] { return KeyCommandSender::handOver(kCaption, kSenderTimeout); });
    // Refused, and neither counter moves: a missing handOver handler is not replaced by
    // activation.
    EXPECT_EQ(Finish(sending).outcome, Outcome::Refused);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(activations, 0);
    expectStillServing();
}

TEST_F(UnixKeyCommandChannelTest, MalformedMessagesAreRefusedAndTheChannelGoesOn)
{
    UnixKeyCommandChannel channel;
    installRecording(channel);
    const QByteArray good = KeyCommand("120_1");
    // Keeps the first twelve bytes of a good message, then a byte count with all bits set, then
    // five bytes of data.
    QByteArray huge = good.left(12) + QByteArray("\xFF\xFF\xFF\xFF", 4) + QByteArray("120_1");
    QByteArray unknownKind = good;
    // Byte 5 is overwritten so the case below can test an unknown kind.
    unknownKind[5] = 9;

    using O = RawKeyCommandClient::Outcome;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool hangUp;       // the sender stops writing after the bytes
        O outcome;         // what the sender hears
    };
    // Each case fixes whether the channel answers Refused or closes without an answer; the
    // activation and hand-over cases append a count and a single data byte to an empty message's
    // first twelve bytes.
    const Case cases[] = {
        {"byte count larger than the data", good.left(good.size() - 2), true, O::Closed},
        {"huge byte count", huge, false, O::Answer},
        {"unknown kind", unknownKind, false, O::Closed},
        {"activation with data", Message(KeyCommandMessage::Kind::Activate, QByteArray()).left(12) + QByteArray("\x01\0\0\0x", 5), false, O::Answer},
        {"hand-over with data", Message(KeyCommandMessage::Kind::HandOver, QByteArray()).left(12) + QByteArray("\x01\0\0\0x", 5), false, O::Answer},
        {"foreign protocol", QByteArray("GET / HTTP/1.0\r\n\r\n"), false, O::Closed},
        {"hang-up inside the header", good.left(7), true, O::Closed},
        {"hang-up before a byte", QByteArray(), true, O::Closed},
    };
    for (const Case& c : cases) {
        // A fresh connection each time, since a case may end with the channel closing it.
        RawKeyCommandClient client(socketPath());
        ASSERT_TRUE(client.connected()) << c.name;
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(client.write(c.bytes)) << c.name;
        }
        // Shutting the writing side lets the channel see end of stream at once instead of waiting
        // for its read timeout.
        if (c.hangUp)
            client.hangUpWriting();
        const auto reply = client.waitForReply();
        EXPECT_EQ(reply.outcome, c.outcome) << c.name;
        if (c.outcome == O::Answer) {
            const auto answer = KeyCommandMessage::decodeAnswer(reply.bytes);
            ASSERT_TRUE(answer) << c.name;
            EXPECT_EQ(answer->status, KeyCommandMessage::Status::Refused) << c.name;
        }
        // Checked after every case, so a message cut short is never handled as a partial command.
        EXPECT_TRUE(received.isEmpty()) << c.name;
        EXPECT_EQ(activations, 0) << c.name;
    }
    expectStillServing();
}

TEST_F(UnixKeyCommandChannelTest, ASenderThatNeverSendsDoesNotHoldUpOthers)
{
    UnixKeyCommandChannel channel;
    // Ten minutes keeps the read timeout from closing the idle clients during the test, so only
    // serving them side by side can let the real sender through.
    channel.setReadTimeout(10min);
    installRecording(channel);
    RawKeyCommandClient silent(socketPath());
    RawKeyCommandClient halfway(socketPath());
    ASSERT_TRUE(silent.connected());
    ASSERT_TRUE(halfway.connected());
    ASSERT_TRUE(halfway.write(KeyCommand("120_1").left(10)));
    // Gives the channel time to accept both connections and read the partial bytes before the real
    // sender arrives.
    QTest::qWait(50);

    expectStillServing();
    // Both were still waiting for their messages while the other sender was served.
    EXPECT_FALSE(silent.closedByChannel());
    EXPECT_FALSE(halfway.closedByChannel());
}

TEST_F(UnixKeyCommandChannelTest, ASenderThatNeverSendsIsClosedAfterTheReadTimeout)
{
    UnixKeyCommandChannel channel;
    // Short enough that both stalled clients are closed while the test waits.
    channel.setReadTimeout(200ms);
    installRecording(channel);
    RawKeyCommandClient silent(socketPath());
    RawKeyCommandClient dripping(socketPath());
    // Three bytes, then nothing: a sender that has begun but stalls is closed like one that never
    // wrote.
    ASSERT_TRUE(dripping.write(KeyCommand("120_1").left(3)));
    EXPECT_EQ(silent.waitForReply().outcome, RawKeyCommandClient::Outcome::Closed);
    EXPECT_EQ(dripping.waitForReply().outcome, RawKeyCommandClient::Outcome::Closed);
    EXPECT_TRUE(received.isEmpty());
    expectStillServing();
}

TEST_F(UnixKeyCommandChannelTest, ThousandsOfMessagesInARowAreAllHandled)
{
    UnixKeyCommandChannel channel;
    installRecording(channel);
    constexpr int kCount = 2000;
    // Sends one after another, each awaiting Handled before the next, and returns the first
    // failure with its detail.
    auto sending = std::async(std::launch::async, [] {
        for (int i = 0; i < kCount; ++i) {
            const auto result = KeyCommandSender::sendKeyCommand(kCaption, QStringLiteral("%1_1").arg(i), quint32(i), kSenderTimeout);
            if (result.outcome != Outcome::Handled)
                return result;
        }
        return KeyCommandSender::Result{Outcome::Handled, QString()};
    });
    const auto result = Finish(sending);
    EXPECT_EQ(result.outcome, Outcome::Handled) << result.detail.toStdString();
    ASSERT_EQ(received.size(), kCount);
    EXPECT_EQ(received.last(), QStringLiteral("1999_1") + QChar(u'\0'));
    // The identifiers show the last handled message was the last one sent.
    EXPECT_EQ(identifiers.last(), quint32(kCount - 1));
}

TEST_F(UnixKeyCommandChannelTest, AFloodOfIdleConnectionsHoldsABoundedNumberOpenAndShutsNoSenderOut)
{
    UnixKeyCommandChannel channel;
    channel.setReadTimeout(10min);
    installRecording(channel);
    constexpr int kFlood = 100;
    constexpr int kLimit = UnixKeyCommandChannel::kMaxOpenConnections;
    std::vector<std::unique_ptr<RawKeyCommandClient>> flood;
    for (int i = 0; i < kFlood; ++i) {
        flood.push_back(std::make_unique<RawKeyCommandClient>(socketPath()));
        ASSERT_TRUE(flood.back()->connected()) << i;
        // Let the channel accept, so the listening queue never fills.
        QCoreApplication::processEvents();
        EXPECT_LE(channel.openConnections(), kLimit);
    }
    const auto closedByChannel = [&](int from, int to) {
        int closed = 0;
        for (int i = from; i < to; ++i)
            closed += flood[size_t(i)]->closedByChannel() ? 1 : 0;
        return closed;
    };
    // Each connection past the limit pushed out the oldest one still waiting: the newest stay.
    EXPECT_TRUE(test::ServeUntil([&] { return closedByChannel(0, kFlood - kLimit) == kFlood - kLimit; }, 20000))
        << closedByChannel(0, kFlood - kLimit);
    // With 100 connections, the first 100 - kLimit are expected closed and the last kLimit open,
    // so openConnections equals kLimit exactly.
    EXPECT_EQ(closedByChannel(kFlood - kLimit, kFlood), 0);
    EXPECT_EQ(channel.openConnections(), kLimit);

    // A sender that comes while every place is taken by an idle connection gets through, and
    // again, however often it comes.
    for (int i = 0; i < 3; ++i)
        expectStillServing();
    EXPECT_LE(channel.openConnections(), kLimit);
    EXPECT_EQ(activations, 0);

    // Destroying the clients closes their sockets; the channel must notice each hang-up and drop
    // its count to zero.
    flood.clear();
    EXPECT_TRUE(test::ServeUntil([&] { return channel.openConnections() == 0; }, 20000));
    // Exactly the three commands from the loop arrived; no flood connection delivered anything.
    EXPECT_EQ(received.size(), 3);
}

TEST_F(UnixKeyCommandChannelTest, AProcessThatKeepsOpeningConnectionsShutsNoSenderOut)
{
#if defined(__SANITIZE_ADDRESS__)
    // A race between a flooding thread and the window's loop: under AddressSanitizer the loop runs
    // many times slower than the flood, which no real machine's process would outrun so; the
    // optimized build runs it.
    GTEST_SKIP() << "the flood outruns the instrumented event loop";
#endif
    UnixKeyCommandChannel channel;
    channel.setReadTimeout(10min);
    installRecording(channel);
    // Opens connections without pause and keeps the newest ones, as a process of the same user
    // that wants the channel shut would.
    std::atomic<bool> stop = false;
    std::atomic<int> opened = 0;
    // The path is copied into the lambda, and the thread does only system calls on its own
    // descriptors.
    auto flooding = std::async(std::launch::async, [&, path = socketPath()] {
        const auto address = UnixSocketAddress(path);
        std::deque<int> held;
        while (!stop) {
            // Non-blocking, so connect fails at once when the listening queue is full instead of
            // stalling the flood.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
                ::close(fd);  // the listening queue is full for the moment
                continue;
            }
            ++opened;
            held.push_back(fd);
            // Keeps only the newest 200 descriptors, closing the oldest, so the flood does not run
            // out of descriptors.
            if (held.size() > 200) {
                ::close(held.front());
                held.pop_front();
            }
        }
        for (const int fd : held)
            ::close(fd);
    });
    // Ends the flood however the test ends, so a failure is reported instead of waiting for ever.
    struct StopOnExit {
        std::atomic<bool>& stop;
        // Sets stop however the test leaves, ASSERT included; needed because the flooding future's
        // destructor waits for its thread, which would otherwise loop for ever.
        ~StopOnExit() { stop = true; }
    } stopOnExit{stop};
    // More than twice the limit opened means the channel has already had to push out connections
    // before any sender starts.
    ASSERT_TRUE(test::ServeUntil([&] { return opened > 2 * UnixKeyCommandChannel::kMaxOpenConnections; }, 20000));

    constexpr int kSent = 20;
    auto sending = std::async(std::launch::async, [] {
        for (int i = 0; i < kSent; ++i) {
            const auto result = KeyCommandSender::sendKeyCommand(kCaption, QStringLiteral("%1_1").arg(i), 0, kSenderTimeout);
            if (result.outcome != Outcome::Handled)
                return result;
        }
        return KeyCommandSender::Result{Outcome::Handled, QString()};
    });
    const auto result = Finish(sending);
    // Stopped explicitly so the flood's end can be awaited here while events are still served.
    stop = true;
    ASSERT_TRUE(test::ServeUntil([&] { return flooding.wait_for(0s) == std::future_status::ready; }, 20000));
    EXPECT_EQ(result.outcome, Outcome::Handled) << result.detail.toStdString();
    EXPECT_EQ(received.size(), kSent);
    EXPECT_LE(channel.openConnections(), UnixKeyCommandChannel::kMaxOpenConnections);
}

TEST_F(UnixKeyCommandChannelTest, AStaleSocketFileDoesNotStopANewStart)
{
    {
        // What a killed run leaves: a socket file nobody listens on.
        const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM, 0));
        const auto address = UnixSocketAddress(socketPath());
        ASSERT_TRUE(address.has_value());
        // Bound but never listening; closing the descriptor at the end of this scope leaves the
        // file behind.
        ASSERT_EQ(::bind(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
        ASSERT_TRUE(QFileInfo::exists(socketPath()));
    }
    auto before = std::async(std::launch::async, [] { return KeyCommandSender::sendKeyCommand(kCaption, QStringLiteral("120_1"), 0, kSenderTimeout); });
    // A socket nobody listens on counts as no window, not as an error.
    EXPECT_EQ(Finish(before).outcome, Outcome::NoWindow);

    UnixKeyCommandChannel channel;
    installRecording(channel);
    expectStillServing();
}

TEST_F(UnixKeyCommandChannelTest, AStartWaitsForNoOtherStartThatIsStuck)
{
    // Another start holds the lock beside the socket while it takes the socket's place.
    const QByteArray lockPath = QFile::encodeName(socketPath() + QStringLiteral(".lock"));
    // A separate open of the lock file: flock locks belong to the open file description, so this
    // one conflicts with the channel's own lock even inside this process.
    const int held = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    UnixKeyCommandChannel channel;
    const auto refused = channel.install(kCaption, recording());
    // Install gives up at once instead of waiting, names the lock file in its reason, and creates
    // no socket.
    EXPECT_EQ(refused.installed, Installed::Unavailable);
    EXPECT_TRUE(refused.reason.contains(QFile::decodeName(lockPath))) << refused.reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(socketPath()));

    // A lock file whose holder has gone stops nothing.
    ::close(held);
    // Closing the only descriptor released the lock; the lock file itself remains and does not
    // stop this install.
    installRecording(channel);
    expectStillServing();
}

TEST_F(UnixKeyCommandChannelTest, AFileThatIsNoSocketIsNeitherUsedNorRemoved)
{
    QFile file(socketPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    UnixKeyCommandChannel channel;
    const auto result = channel.install(kCaption, recording());
    // A regular file at the socket's path makes install fail, and its contents are left as
    // written.
    EXPECT_EQ(result.installed, Installed::Unavailable);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_FALSE(channel.isListening());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
}

TEST_F(UnixKeyCommandChannelTest, ASecondWindowDoesNotTakeTheFirstOnesChannel)
{
    UnixKeyCommandChannel first;
    installRecording(first);
    UnixKeyCommandChannel second;
    bool secondHeard = false;
    KeyCommandChannel::Handlers other;
    other.keyCommand = [&](quint32, const QString&) { secondHeard = true; };
    // The caption already has a listener, so the second channel stays off it.
    EXPECT_EQ(second.install(kCaption, other).installed, Installed::AnotherWindowListens);
    EXPECT_FALSE(second.isListening());
    expectStillServing();

    // The second going away leaves the first's socket where it is.
    EXPECT_TRUE(second.remove());
    expectStillServing(QStringLiteral("123_1"));
    EXPECT_FALSE(secondHeard);

    // Removing the owner deletes the socket file, after which a sender finds no window.
    EXPECT_TRUE(first.remove());
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    auto after = std::async(std::launch::async, [] { return KeyCommandSender::sendKeyCommand(kCaption, QStringLiteral("120_1"), 0, kSenderTimeout); });
    EXPECT_EQ(Finish(after).outcome, Outcome::NoWindow);
}

TEST_F(UnixKeyCommandChannelTest, RemovingLeavesASocketThatReplacedItsOwnAlone)
{
    UnixKeyCommandChannel first;
    installRecording(first);
    // Deleting the first channel's file lets a later one bind the same path.
    ASSERT_TRUE(QFile::remove(socketPath()));
    UnixKeyCommandChannel later;
    installRecording(later);
    // Reports success yet leaves the later channel's file in place.
    EXPECT_TRUE(first.remove());
    EXPECT_TRUE(QFileInfo::exists(socketPath()));
    expectStillServing();
}

TEST_F(UnixKeyCommandChannelTest, WithoutXdgRuntimeDirThePrivateFolderServes)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Saved so TMPDIR can be put back after the test.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    // With XDG_RUNTIME_DIR unset, the channel is expected to build its folder under TMPDIR,
    // pointed here at a temporary folder.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    {
        // The inner scope removes the channel before TMPDIR is restored and before the temporary
        // folder goes.
        UnixKeyCommandChannel channel;
        installRecording(channel);
        EXPECT_TRUE(channel.socketPath().startsWith(temp.path() + QStringLiteral("/quenby-runtime-")));
        expectStillServing();
    }
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

// The child's side: connect, send, and say by the exit code what came back. Only system calls,
// since the child of a threaded process may do little else.
[[noreturn]] void RunChild(const char* path, const QByteArray& message, bool dropToNobody)
{
    // Groups, then group, then user: once the user is no longer root, the other two calls would be
    // refused. Exit 3 tells the parent the drop failed.
    if (dropToNobody && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(3);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field, so the zeroed struct keeps a terminating zero.
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        ::_exit(2);
    (void)::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL);
    // The receive timeout keeps the child from waiting for ever; MSG_WAITALL then waits for all
    // eight bytes, and fewer count as no answer.
    timeval wait{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char answer[8];
    const ssize_t n = ::recv(fd, answer, sizeof answer, MSG_WAITALL);
    ::_exit(n == 8 ? 1 : 0);  // 1: answered, 0: closed without an answer
}

// Forks the child and polls waitpid without blocking inside qWaitFor, which serves this thread's
// events so the channel can handle the child's message meanwhile. Returns -1 when the child did
// not exit normally in time.
int ChildExitCode(const QString& socketPath, const QByteArray& message, bool dropToNobody)
{
    const QByteArray path = QFile::encodeName(socketPath);
    const pid_t pid = ::fork();
    if (pid == 0)
        RunChild(path.constData(), message, dropToNobody);
    int status = 0;
    const bool done = QTest::qWaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 40000);
    EXPECT_TRUE(done);
    return done && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(UnixKeyCommandChannelTest, AnotherUsersConnectionIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "Connecting as another user needs root to change the user of a child; the decision itself is "
                        "tested in KeyCommandPeer.OnlyTheSameUserIsHeard.";
    UnixKeyCommandChannel channel;
    installRecording(channel);
    // Open the folder and the socket to everyone, so that only the check of the credentials stands
    // in the other user's way.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(socketPath()).constData(), 0777), 0);
    const QByteArray message = KeyCommand("120_1");

    const int nobody = ChildExitCode(socketPath(), message, true);
    // 3 means the child could not become nobody, which says nothing about the channel.
    if (nobody == 3)
        GTEST_SKIP() << "This machine does not let a child of root become the user nobody (65534).";
    // 0 means closed without an answer, as a connection from another user must be.
    EXPECT_EQ(nobody, 0) << "2: could not connect, 1: was answered";
    EXPECT_TRUE(received.isEmpty());

    // The same child as this user is heard.
    EXPECT_EQ(ChildExitCode(socketPath(), message, false), 1);
    // Only the same-user child's message reached the handler.
    EXPECT_EQ(received.size(), 1);
}

}  // namespace
}  // namespace quenby
