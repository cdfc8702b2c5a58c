/*
 * Checks how the window carries out key commands, both from keys pressed in it and from messages
 * that companion programs send over a channel named by the window's caption. Senders run on
 * another thread or in another process while test::ServeUntil keeps the event loop turning, so the
 * window can answer them. The prompter's before-answer hook then checks that the sender was
 * answered before any box the command brings opens. The fixture gives each window a temporary
 * runtime folder and a real Unix channel, and TearDown drops the window before those channels are
 * destroyed. Further tests cover the order of installing and removing the channel, later starts of
 * the program finding a running window, and a channel folder that cannot be used.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <future>
#include <optional>

#include "base/Cp932.h"
#include "document/KeyboardHandler.h"
#include "platform/core/KeyCommandAddress.h"
#include "platform/core/KeyCommandSender.h"
#include "platform/core/UnixKeyCommandChannel.h"
#include "shell/Form1Harness.h"
#include "support/FakeKeyCommandChannel.h"
#include "shell/PictureCom.h"
#include "senders/GroupHandOff.h"
#include "support/FileBytes.h"
#include "support/GroupFiles.h"
#include "support/ServeUntil.h"
#include "support/TemporaryRuntimeFolder.h"

namespace quenby {
namespace {

using namespace std::chrono_literals;
using Outcome = KeyCommandSender::Outcome;

// The caption doubles as the channel's name: senders address the window by it and the socket path
// is built from it.
const QString kCaption = QStringLiteral("Quenby[Vorliskアプリ]");

// Counts the presses of one key that reach an input.
class KeyPressRecorder : public QObject {
public:
    // The filter is installed at construction and passes every event on, so the count shows what
    // the input itself still receives.
    explicit KeyPressRecorder(QObject* input, int key) : m_key(key) { input->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key)
            ++count;
        return false;
    }

private:
    int m_key;
};

class Form1KeyCommandsTest : public Form1Harness {
protected:
    // The runtime folder must be usable before any window tries to install a channel in it.
    void SetUp() override
    {
        Form1Harness::SetUp();
        ASSERT_TRUE(runtime.isValid());
    }
    // The window goes before the channels it was given.
    void TearDown() override { m_form.reset(); }

    Form1& startActive(KeyCommandChannel* windowChannel = nullptr)
    {
        // Stored in the harness before start, which builds the window with this channel; tests
        // that only press keys keep the default null.
        channel = windowChannel;
        Form1& form = start();
        activate(form);
        return form;
    }

    void writeTlrc(Form1& form, const QString& contents)
    {
        // tlrC.sys holds a postal code and an address line separated by CRLF, in CP932; characters
        // CP932 cannot hold become question marks.
        test::WriteFileBytes(form.document().DataFolder() + QStringLiteral("/tlrC.sys"), EncodeCp932(contents, Unmappable::Question));
    }

    static void press(QWidget* input, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // The assert keeps a key from landing elsewhere when focus cannot be set, e.g. while the
        // window is not active. An ASSERT here ends only this helper.
        input->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), input);
        QTest::keyClick(input, key, modifiers);
    }

    // A sender on another thread, as a companion program is; the event loop runs meanwhile.
    static KeyCommandSender::Result sendBytes(KeyCommandMessage::Kind kind, const QByteArray& data)
    {
        // The send may block up to 30 s on its own thread; serving for up to 40 s outlasts it, so
        // a timeout shows as the sender's outcome rather than a hang of the test.
        auto sending = std::async(std::launch::async, [kind, data] { return KeyCommandSender::send(kCaption, kind, 0, data, 30s); });
        const bool ready = test::ServeUntil([&] { return sending.wait_for(0s) == std::future_status::ready; }, 40000);
        EXPECT_TRUE(ready);
        // A sender still running gives a default Result, after the expectation above has already
        // failed.
        return ready ? sending.get() : KeyCommandSender::Result{};
    }
    static KeyCommandSender::Result send(const QString& command)
    {
        // The sender turns the text into the channel's bytes; sendBytes stays for tests that need
        // exact bytes.
        return sendBytes(KeyCommandMessage::Kind::KeyCommand, KeyCommandSender::keyCommandBytes(command));
    }

    // The built program started once more beside the window, as the address book or a user
    // starts it; the event loop runs meanwhile, so the window hears it. Its exit status, or -1
    // when it did not end by itself.
    int startAgain(const QStringList& arguments)
    {
        QProcess process;
        // Returns -1 for a program that did not start, did not end within 30 s (it is then killed)
        // or did not exit normally; otherwise its exit code.
        if (!startProgram(process, arguments))
            return -1;
        if (!test::ServeUntil([&] { return process.state() == QProcess::NotRunning; }, 30000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The built program with its own home, headless, on this test's channel folder.
    bool startProgram(QProcess& process, const QStringList& arguments)
    {
        // HOME and the XDG data and cache folders point under m_folder so the child's files stay
        // apart from the user's, and the offscreen platform runs it without a display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("home/data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_folder.filePath(QStringLiteral("home/cache")));
        process.setProcessEnvironment(environment);
        // The path comes from QUENBY_BINARY_DIR, a macro the tests are compiled with, so the
        // program must be built first.
        process.start(QStringLiteral(QUENBY_BINARY_DIR "/Quenby/quenby"), arguments);
        return process.waitForStarted(10000);
    }

    // As a user clicking on another window: the window system moves the activation.
    static void switchTo(QWidget& window)
    {
        window.show();
        window.activateWindow();
        // Waits for the window system to confirm the switch; an ASSERT here ends only this helper.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Members are destroyed in reverse order, so realChannel goes before the runtime folder that
    // holds its socket.
    test::TemporaryRuntimeFolder runtime;
    UnixKeyCommandChannel realChannel;
};

TEST_F(Form1KeyCommandsTest, SixBytesOfShiftF12PlaceTheStampAsThePressedKeyDoes)
{
    Form1& form = startActive(&realChannel);
    // A picture at the default resolution; its placement below is what both paths must match.
    QImage picture(236, 118, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(form.document().DataFolder() + QStringLiteral("/mquen.sys"), "PNG"));
    QSignalSpy stamp(&form, &Form1::stampImageRequested);

    // Six raw bytes, the text 123_1 and a terminating zero, as a companion sends them.
    EXPECT_EQ(sendBytes(KeyCommandMessage::Kind::KeyCommand, QByteArray("123_1\0", 6)).outcome, Outcome::Handled);
    EXPECT_EQ(stamp.count(), 1);
    ASSERT_TRUE(form.Image1()->isVisible());
    const QRect sent = form.Image1()->geometry();
    const QRectF placed = form.document().stamp().place;
    // The placement is recorded only to compare with the pressed key below.
    EXPECT_NEAR(placed.left(), 10, 0.01);
    EXPECT_NEAR(placed.top(), 59.2, 0.01);

    // Hidden so that the key press has to show it again.
    form.document().hideStamp();
    ASSERT_FALSE(form.Image1()->isVisible());
    press(form.Text1(2), Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(stamp.count(), 2);
    EXPECT_TRUE(form.Image1()->isVisible());
    EXPECT_EQ(form.Image1()->geometry(), sent);
    EXPECT_EQ(form.document().stamp().place, placed);
    // Nothing else was touched on the way.
    EXPECT_TRUE(prompter.questions().isEmpty());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(form.Text1(i)->text(), QString()) << i;
}

TEST_F(Form1KeyCommandsTest, AStampOfMetresIsRefusedAndTheWindowAnswersAtOnceAfterwards)
{
    Form1& form = startActive(&realChannel);
    // 10 x 10 dots at 1 dot per metre: 10 m on paper.
    QImage huge(10, 10, QImage::Format_RGB32);
    huge.fill(Qt::red);
    // One dot per metre makes each side 10 m, that is 10000 mm, the size the refusal names.
    huge.setDotsPerMeterX(1);
    huge.setDotsPerMeterY(1);
    ASSERT_TRUE(huge.save(form.document().DataFolder() + QStringLiteral("/mquen.sys"), "PNG"));

    // The command is answered Handled even though the picture is refused afterwards.
    EXPECT_EQ(sendBytes(KeyCommandMessage::Kind::KeyCommand, QByteArray("123_1\0", 6)).outcome, Outcome::Handled);
    EXPECT_FALSE(form.document().stamp().shown);
    EXPECT_FALSE(form.Image1()->isVisible());
    // The refusal opens after the answer, so the loop is served until it is recorded.
    ASSERT_TRUE(test::ServeUntil([&] { return !prompter.questions().isEmpty(); }, 10000));
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_TRUE(prompter.questions()[0].text.contains(QStringLiteral("10000 × 10000 mm"))) << prompter.questions()[0].text.toStdString();

    // The window is free again: an activation is answered.
    auto activating = std::async(std::launch::async, [] { return KeyCommandSender::activate(kCaption, 5s); });
    ASSERT_TRUE(test::ServeUntil([&] { return activating.wait_for(0s) == std::future_status::ready; }, 10000));
    EXPECT_EQ(activating.get().outcome, Outcome::Handled);
}

TEST_F(Form1KeyCommandsTest, TheStampIsShownAsAPictureOfItsOwnSizeOnScreen)
{
    Form1& form = startActive(&realChannel);
    // As large as the paper, in many dots: the picture shown is no larger than the preview.
    QImage picture(2362, 3496, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // 2362 dots at 23622 dots per metre is about 100 mm wide, and 3496 dots about 148 mm high.
    picture.setDotsPerMeterX(23622);
    picture.setDotsPerMeterY(23622);
    ASSERT_TRUE(picture.save(form.document().DataFolder() + QStringLiteral("/mquen.sys"), "PNG"));
    EXPECT_EQ(send(QStringLiteral("123_1")).outcome, Outcome::Handled);
    ASSERT_TRUE(form.Image1()->isVisible());
    // The pixmap shown fills the label's contents rather than keeping 2362 × 3496 dots.
    const QSize shown = form.Image1()->pixmap().size();
    EXPECT_EQ(shown, form.Image1()->contentsRect().size());
    EXPECT_LE(shown.width(), form.Picture2()->width());
    EXPECT_LE(shown.height(), form.Picture2()->height());
}

TEST_F(Form1KeyCommandsTest, OtherKeysAndShiftStatesAndTextsWithoutUnderscoreDoNothing)
{
    Form1& form = startActive(&realChannel);
    writeTlrc(form, QStringLiteral("1000001\r\n東京都千代田区\r\n"));
    QSignalSpy stamp(&form, &Form1::stampImageRequested);

    // Only 120_1 and 123_1 act in these tests; other suffixes, other numbers, text without an
    // underscore and the empty text are still answered Handled but change nothing.
    for (const char* command : {"120_3", "120_0", "120_5", "123_3", "123_2", "121_1", "119_1", "SEND", "1201", ""}) {
        EXPECT_EQ(send(QString::fromLatin1(command)).outcome, Outcome::Handled) << command;
        EXPECT_EQ(form.Text1(0)->text(), QString()) << command;
    }
    // Extra modifiers, or none at all, keep F9 and F12 from acting, and the focus stays in
    // Text1(3).
    press(form.Text1(3), Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier);
    press(form.Text1(3), Qt::Key_F9, Qt::NoModifier);
    press(form.Text1(3), Qt::Key_F12, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(form.Text1(0)->text(), QString());
    EXPECT_EQ(form.Text1(1)->text(), QString());
    EXPECT_EQ(stamp.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.Text1(3));
}

TEST_F(Form1KeyCommandsTest, ShiftF9PressedInAnInputRunsTheHandlerAndTheInputStillGetsTheKey)
{
    Form1& form = startActive();
    writeTlrc(form, QStringLiteral("1000001\r\n東京都千代田区\r\n"));
    // Counts F9 presses that reach Text1(3) after the handler has seen them.
    KeyPressRecorder typedInto(form.Text1(3), Qt::Key_F9);

    // Fills the code and the address line, moves the focus to Text1(1), and still lets Text1(3)
    // receive the key once.
    press(form.Text1(3), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(form.Text1(0)->text(), QStringLiteral("1000001"));
    EXPECT_EQ(form.Text1(1)->text(), QStringLiteral("東京都千代田区"));
    EXPECT_EQ(typedInto.count, 1);
    EXPECT_EQ(QApplication::focusWidget(), form.Text1(1));

    // Seen from a list of the window too, and only once however far the key travels.
    form.Text1(0)->setText(QString());
    int handled = 0;
    // The handler signals text1FocusRequested once per run, so counting the signal counts runs.
    QObject::connect(&form.keyboardHandler(), &KeyboardHandler::text1FocusRequested, &form, [&] { ++handled; });
    // From the combo, the same key could be seen at more than one level of the window; the handler
    // must still run once.
    press(form.Combo1(), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(form.Text1(0)->text(), QStringLiteral("1000001"));
    EXPECT_EQ(handled, 1);
}

TEST_F(Form1KeyCommandsTest, ShiftF9TakesOverThePostalSearchAnswer)
{
    using Answer = Prompter::Answer;
    const QString address = QStringLiteral("東京都千代田区");
    const QString longer = QStringLiteral("東京都千代田区千代田１－１");
    struct Case {
        const char* name;
        std::optional<QString> tlrc;  // nothing: no file
        QString line1Before;
        std::optional<Answer> answer;  // set: the question is asked and answered so
        QString code;                  // Text1(0) afterwards
        QString line1;                 // Text1(1) afterwards
        bool focusMoves;
    };
    const QString file = QStringLiteral("1000001\r\n") + address + QStringLiteral("\r\n");
    const Case cases[] = {
        {"longer address, No keeps the house number", file, longer, Answer::No, "1000001", longer, true},
        {"longer address, Yes replaces it", file, longer, Answer::Yes, "1000001", address, true},
        {"equal address", file, address, std::nullopt, "1000001", address, true},
        {"unrelated address", file, QStringLiteral("大阪府大阪市北区"), std::nullopt, "1000001", address, true},
        {"empty address line", file, QString(), std::nullopt, "1000001", address, true},
        {"other width is another text", QStringLiteral("1000001\r\nABC町\r\n"), QStringLiteral("ＡＢＣ町１"), std::nullopt, "1000001",
         QStringLiteral("ABC町"), true},
        {"other case is another text", QStringLiteral("1000001\r\nABC町\r\n"), QStringLiteral("abc町１"), std::nullopt, "1000001",
         QStringLiteral("ABC町"), true},
        {"empty second line", QStringLiteral("1000001\r\n\r\n"), longer, std::nullopt, "1000001", longer, true},
        {"empty postal code", QStringLiteral("\r\n") + address + QStringLiteral("\r\n"), longer, std::nullopt, "9999999", longer, false},
        {"one line only", QStringLiteral("1000001\r\n"), longer, std::nullopt, "9999999", longer, false},
        {"no file", std::nullopt, longer, std::nullopt, "9999999", longer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1& form = startActive();
        // A file left by the previous case is removed so "no file" really has none; the result is
        // not checked because the file may already be absent.
        QFile::remove(form.document().DataFolder() + QStringLiteral("/tlrC.sys"));
        if (c.tlrc)
            writeTlrc(form, *c.tlrc);
        // A code the search never gives, so 9999999 afterwards shows the answer was not taken.
        form.Text1(0)->setText(QStringLiteral("9999999"));
        form.Text1(1)->setText(c.line1Before);
        prompter.clear();
        if (c.answer)
            prompter.queueAnswer(*c.answer);

        press(form.Text1(4), Qt::Key_F9, Qt::ShiftModifier);

        EXPECT_EQ(form.Text1(0)->text(), c.code);
        EXPECT_EQ(form.Text1(1)->text(), c.line1);
        EXPECT_EQ(form.document().Text1(1), c.line1);
        // Any queued answer must have been used up by the question.
        EXPECT_EQ(prompter.pendingAnswers(), 0);
        if (c.answer) {
            ASSERT_EQ(prompter.questions().size(), 1);
            const auto& question = prompter.questions()[0];
            EXPECT_EQ(question.title, QStringLiteral("Talrik-住所自動入力機能"));
            EXPECT_EQ(question.text, QStringLiteral("すでに住所が入力されています\r\n\r\n") + longer + QStringLiteral("\r\n を\r\n") + address
                                         + QStringLiteral("\r\n に置き換えますか？"));
            EXPECT_EQ(question.buttons, Prompter::Buttons::YesNo);
            // The second button, No, is the default one.
            EXPECT_EQ(question.defaultButton, Prompter::DefaultButton::Second);
            EXPECT_EQ(question.icon, Prompter::Icon::None);
        } else {
            EXPECT_TRUE(prompter.questions().isEmpty());
        }
        if (c.focusMoves) {
            EXPECT_EQ(QApplication::focusWidget(), form.Text1(1));
            // Caret at the end with nothing selected, so typing goes on after the address.
            EXPECT_EQ(form.Text1(1)->cursorPosition(), form.Text1(1)->text().size());
            EXPECT_FALSE(form.Text1(1)->hasSelectedText());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), form.Text1(4));
        }
        m_form.reset();
    }
}

// A companion that sent a key command goes on at once: a box the command brings opens only
// after the sender has its answer, and the command is still carried out with what was chosen.
TEST_F(Form1KeyCommandsTest, AKeyCommandIsAnsweredBeforeTheBoxItCausesOpens)
{
    const QString address = QStringLiteral("東京都千代田区");
    const QString longer = QStringLiteral("東京都千代田区千代田１－１");
    struct Case {
        const char* name;
        const char* command;
        std::function<void(Form1&)> prepare;
        std::function<void(Form1&)> check;  // after the box was answered
    };
    const Case cases[] = {
        {"a stamp of metres is refused", "123_1",
         [](Form1& form) {
             QImage huge(10, 10, QImage::Format_RGB32);  // 1 dot per metre: 10 m on paper
             huge.fill(Qt::red);
             huge.setDotsPerMeterX(1);
             huge.setDotsPerMeterY(1);
             ASSERT_TRUE(huge.save(form.document().DataFolder() + QStringLiteral("/mquen.sys"), "PNG"));
         },
         [](Form1& form) {
             EXPECT_FALSE(form.document().stamp().shown);
             EXPECT_FALSE(form.Image1()->isVisible());
         }},
        {"a longer address asks before it is replaced", "120_1",
         [&](Form1& form) {
             writeTlrc(form, QStringLiteral("1000001\r\n") + address + QStringLiteral("\r\n"));
             form.Text1(1)->setText(longer);
             form.Text1(3)->setFocus(Qt::OtherFocusReason);
             prompter.queueAnswer(Prompter::Answer::Yes);
         },
         [&](Form1& form) {
             EXPECT_EQ(form.Text1(0)->text(), QStringLiteral("1000001"));
             EXPECT_EQ(form.Text1(1)->text(), address);
             EXPECT_EQ(QApplication::focusWidget(), form.Text1(1));
             EXPECT_EQ(form.Text1(1)->cursorPosition(), address.size());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1& form = startActive(&realChannel);
        prompter.clear();
        c.prepare(form);
        // Written by the sender thread and read by the hook on the main thread, hence atomic.
        std::atomic<bool> senderReturned = false;
        bool answeredBeforeTheBox = false;
        // Were the box inside the command, the sender would wait for it: the time runs out.
        prompter.setBeforeAnswer([&] { answeredBeforeTheBox = QTest::qWaitFor([&] { return senderReturned.load(); }, 5000); });

        auto sending = std::async(std::launch::async, [&] {
            const auto result = KeyCommandSender::sendKeyCommand(kCaption, QString::fromLatin1(c.command), 0, 30s);
            senderReturned = true;
            return result;
        });
        ASSERT_TRUE(test::ServeUntil([&] { return sending.wait_for(0s) == std::future_status::ready; }, 40000));
        EXPECT_EQ(sending.get().outcome, Outcome::Handled);
        // The box opens only after the answer, so the loop is served again until the question is
        // recorded.
        ASSERT_TRUE(test::ServeUntil([&] { return prompter.questions().size() == 1; }, 10000));
        EXPECT_TRUE(answeredBeforeTheBox);
        EXPECT_EQ(prompter.pendingAnswers(), 0);
        c.check(form);
        prompter.setBeforeAnswer(nullptr);
        m_form.reset();
        // The channel is removed so the next case's window installs its own under the same
        // caption.
        realChannel.remove();
    }
}

// The same between processes: the stamp tool's "123_1", sent by quenby-send, ends before the
// refusal of its picture is shown.
TEST_F(Form1KeyCommandsTest, AnotherProcessIsAnsweredBeforeTheRefusalOfItsStampOpens)
{
    Form1& form = startActive(&realChannel);
    QImage huge(10, 10, QImage::Format_RGB32);  // 1 dot per metre: 10 m on paper
    huge.fill(Qt::red);
    huge.setDotsPerMeterX(1);
    huge.setDotsPerMeterY(1);
    ASSERT_TRUE(huge.save(form.document().DataFolder() + QStringLiteral("/mquen.sys"), "PNG"));
    QProcess sender;
    bool senderEndedBeforeTheBox = false;
    // The hook runs when the refusal opens and waits up to 5 s for the sender process to have
    // ended.
    prompter.setBeforeAnswer(
        [&] { senderEndedBeforeTheBox = QTest::qWaitFor([&] { return sender.state() == QProcess::NotRunning; }, 5000); });

    // The sender tool built beside the program sends the stamp command from a separate process.
    sender.start(QStringLiteral(QUENBY_BINARY_DIR "/tools/quenby-send/quenby-send"), {QStringLiteral("123_1")});
    ASSERT_TRUE(sender.waitForStarted(10000));
    ASSERT_TRUE(test::ServeUntil([&] { return !prompter.questions().isEmpty(); }, 30000));
    EXPECT_TRUE(senderEndedBeforeTheBox);
    ASSERT_TRUE(test::ServeUntil([&] { return sender.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(sender.exitCode(), 0);
    EXPECT_TRUE(prompter.questions()[0].text.contains(QStringLiteral("10000 × 10000 mm")));
    EXPECT_FALSE(form.document().stamp().shown);
    prompter.setBeforeAnswer(nullptr);
}

// The focus that comes back with the window is where the user left it: the line is not
// selected, so the next key does not wipe it.
TEST_F(Form1KeyCommandsTest, ComingBackToTheWindowLeavesTheCaretWhereItWas)
{
    Form1& form = startActive(&realChannel);
    QWidget other;
    const auto switchAway = [&] { switchTo(other); };
    const auto comeBack = [&] { switchTo(form); };

    QLineEdit* line = form.Text1(2);
    line->setText(QStringLiteral("丸の内ビル"));
    line->setFocus(Qt::OtherFocusReason);
    // Caret in the middle, at 2, so both a selection and a moved caret would show.
    line->setCursorPosition(2);
    switchAway();
    comeBack();
    EXPECT_EQ(QApplication::focusWidget(), line);
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_EQ(line->cursorPosition(), 2);

    // The postal search answers while it is in front; its window then goes and this one comes
    // back with the caret after the address.
    writeTlrc(form, QStringLiteral("1000001\r\n東京都千代田区\r\n"));
    switchAway();
    // Sent while another window is active: the address is filled at once, and the focus is checked
    // once the window comes back.
    EXPECT_EQ(send(QStringLiteral("120_1")).outcome, Outcome::Handled);
    comeBack();
    EXPECT_EQ(QApplication::focusWidget(), form.Text1(1));
    EXPECT_EQ(form.Text1(1)->text(), QStringLiteral("東京都千代田区"));
    EXPECT_FALSE(form.Text1(1)->hasSelectedText());
    EXPECT_EQ(form.Text1(1)->cursorPosition(), form.Text1(1)->text().size());
}

TEST_F(Form1KeyCommandsTest, AnActivationBringsTheWindowToTheFront)
{
    Form1& form = startActive(&realChannel);
    QWidget other;
    other.show();
    // The activation is moved away by the application itself, so only the Activate message can
    // bring the window back.
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(form.isActiveWindow());

    // An Activate message carries no data.
    EXPECT_EQ(sendBytes(KeyCommandMessage::Kind::Activate, QByteArray()).outcome, Outcome::Handled);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }, 10000));
}

// The address book's "このグループを印刷" while the window is open: the start it makes hands the
// group to the running window and ends, and a later hand-over is read afresh.
TEST_F(Form1KeyCommandsTest, ASecondStartWithZapp5HandsTheGroupToTheRunningWindowAndEnds)
{
    using BatchSource = HandOverFile::BatchSource;
    Form1& form = startActive(&realChannel);
    ASSERT_FALSE(form.pictureCom()->isVisible());
    const QString dataFolder = form.document().DataFolder();
    const QString suiteRoot = form.document().SuiteRoot();
    // Group "4" with two entries in folder order, written into the window's own data and suite
    // folders.
    const test::GroupFiles first(dataFolder, suiteRoot, QStringLiteral("4"));
    first.writeMarker();
    first.addEntry(QStringLiteral("■1青木"), QStringLiteral("青木"));
    first.addEntry(QStringLiteral("■2井上"), QStringLiteral("井上"));
    first.handOver(BatchSource::GroupInFolderOrder);
    QWidget addressBook;
    // Another window is active, as the address book would be when it starts the program.
    switchTo(addressBook);

    // The second start hands the group over and exits with 0 while the loop serves the running
    // window.
    EXPECT_EQ(startAgain({QStringLiteral("zapp5")}), 0);
    // The panel appears only after the running window handles the hand-over, so the loop is served
    // until it shows.
    ASSERT_TRUE(test::ServeUntil([&] { return form.pictureCom()->isVisible(); }, 10000));
    EXPECT_EQ(form.Text1(4)->text(), QStringLiteral("青木"));
    EXPECT_EQ(form.pictureCom()->LabelF15()->text(), QStringLiteral("プレビュー：1/2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }, 10000));

    // Another group, in an order of its own, replaces the one shown.
    const test::GroupFiles second(dataFolder, suiteRoot, QStringLiteral("9"));
    second.addEntry(QStringLiteral("■a"), QStringLiteral("赤井"));
    second.addEntry(QStringLiteral("■b"), QStringLiteral("馬場"));
    second.addEntry(QStringLiteral("■c"), QStringLiteral("千葉"));
    // The list gives c, a, b, so 千葉 comes first rather than the folder's first entry.
    second.writeOrderList({QStringLiteral("■c"), QStringLiteral("■a"), QStringLiteral("■b")});
    second.handOver(BatchSource::GroupInListOrder);
    switchTo(addressBook);
    EXPECT_EQ(startAgain({QStringLiteral("zapp5")}), 0);
    ASSERT_TRUE(test::ServeUntil([&] { return form.Text1(4)->text() == QStringLiteral("千葉"); }, 10000));
    EXPECT_EQ(form.pictureCom()->LabelF15()->text(), QStringLiteral("プレビュー：1/3"));
    // The running window now reads the second group's folder and list, not the first's.
    EXPECT_EQ(form.groupHandOff().groupFolder(), second.groupFolder());
    EXPECT_EQ(form.groupHandOff().ListNarabi(), (QStringList{QStringLiteral("■c"), QStringLiteral("■a"), QStringLiteral("■b")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }, 10000));
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(Form1KeyCommandsTest, ASecondStartBringsTheRunningWindowForwardAndEnds)
{
    Form1& form = startActive(&realChannel);
    form.Text1(1)->setText(QStringLiteral("東京都千代田区"));
    QWidget other;
    switchTo(other);

    // No arguments: the running window is only brought forward, and its typed text stays.
    EXPECT_EQ(startAgain({}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }, 10000));
    EXPECT_EQ(form.Text1(1)->text(), QStringLiteral("東京都千代田区"));
    EXPECT_FALSE(form.pictureCom()->isVisible());
    EXPECT_TRUE(prompter.questions().isEmpty());
}

// With no window running the start opens its own, which then listens for the companions.
TEST_F(Form1KeyCommandsTest, WithNoWindowRunningTheStartOpensItsOwnWindow)
{
    // The address book's hand-over of one address, so the start asks nothing.
    const test::GroupFiles handOver(m_folder.filePath(QStringLiteral("home/data/Quenby")), m_folder.filePath(QStringLiteral("home/data/")));
    // A one-address hand-over with the marker in place, so the child asks nothing before its
    // window listens.
    handOver.writeMarker();
    handOver.handOver(HandOverFile::BatchSource::OneAddress);
    QProcess program;
    ASSERT_TRUE(startProgram(program, {QStringLiteral("zapp5")}));
    bool listening = false;
    // Up to 300 tries 100 ms apart, each waiting up to 5 s, stopping early once the window answers
    // or the program ends.
    for (int attempt = 0; attempt < 300 && !listening && program.state() == QProcess::Running; ++attempt) {
        listening = KeyCommandSender::activate(kCaption, 5s).outcome == Outcome::Handled;
        if (!listening)
            QTest::qWait(100);
    }
    EXPECT_TRUE(listening);
    EXPECT_EQ(program.state(), QProcess::Running);
    // The child keeps running with its window, so it is killed here.
    program.kill();
    program.waitForFinished(10000);
}

TEST_F(Form1KeyCommandsTest, TheChannelIsInstalledFirstAndRemovedFirst)
{
    test::FakeKeyCommandChannel fake;
    // The window's data folder under the harness's app data folder.
    const QString dataFolder = environment().appDataFolder + QStringLiteral("/Quenby");
    bool dataFolderExistedAtInstall = true;
    // The hook runs when the channel is installed; a missing data folder at that moment shows the
    // channel comes before any file is made.
    fake.onInstall = [&] { dataFolderExistedAtInstall = QFileInfo::exists(dataFolder); };
    Form1& form = startActive(&fake);
    EXPECT_EQ(fake.captions, QStringList{kCaption});
    EXPECT_FALSE(dataFolderExistedAtInstall);
    EXPECT_EQ(form.document().DataFolder(), dataFolder);

    // A failed removal makes the window show a critical message, and the close must still go on.
    fake.removeSucceeds = false;
    bool settingsExistedAtTheMessage = true;
    // Runs as the message opens; a settings file not yet there shows removal comes before saving.
    prompter.setBeforeAnswer([&] { settingsExistedAtTheMessage = QFileInfo::exists(dataFolder + QStringLiteral("/quen.ini")); });
    form.close();
    EXPECT_EQ(fake.removals, 1);
    ASSERT_EQ(prompter.questions().size(), 1);
    const auto& message = prompter.questions()[0];
    EXPECT_EQ(message.title, QStringLiteral("Windows"));
    EXPECT_EQ(message.text, QStringLiteral("エラー：サブクラス化を解除できませんでした"));
    EXPECT_EQ(message.icon, Prompter::Icon::Critical);
    EXPECT_EQ(message.buttons, Prompter::Buttons::Ok);
    EXPECT_FALSE(settingsExistedAtTheMessage);
    // The closing went on: the settings and the sender were saved.
    EXPECT_TRUE(QFileInfo::exists(dataFolder + QStringLiteral("/quen.ini")));
    EXPECT_TRUE(QFileInfo::exists(dataFolder + QStringLiteral("/quenS1.ini")));

    // Destroying the window does not try a second removal.
    m_form.reset();
    EXPECT_EQ(fake.removals, 1);
}

TEST_F(Form1KeyCommandsTest, ClosingTakesTheSocketAwayQuietly)
{
    Form1& form = startActive(&realChannel);
    // The socket path is made from the runtime folder and the caption.
    const QString socket = KeyCommandAddress::socketPath(runtime.path(), kCaption);
    EXPECT_TRUE(QFileInfo::exists(socket));
    form.close();
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_TRUE(prompter.questions().isEmpty());
    // With the socket gone, a sender finds no window.
    EXPECT_EQ(send(QStringLiteral("120_1")).outcome, Outcome::NoWindow);
}

TEST_F(Form1KeyCommandsTest, ASecondWindowLeavesTheFirstItsChannel)
{
    Form1& first = startActive(&realChannel);
    QSignalSpy firstStamp(&first, &Form1::stampImageRequested);
    UnixKeyCommandChannel secondChannel;
    // The second window gets its own prompter so its messages stay apart from the first's.
    ScriptedPrompter secondPrompter;
    {
        // Built with the same services as the harness's window but its own channel, while the
        // first already listens under the caption.
        Form1 second(environment(), secondPrompter, faces, engine, printer, launcher, &secondChannel);
        QSignalSpy secondStamp(&second, &Form1::stampImageRequested);
        // The second sees that another window listens and does not take the channel.
        EXPECT_FALSE(secondChannel.isListening());
        EXPECT_TRUE(second.anotherWindowListens());
        EXPECT_FALSE(first.anotherWindowListens());
        // Commands keep reaching the first window, and none reaches the second.
        EXPECT_EQ(send(QStringLiteral("123_1")).outcome, Outcome::Handled);
        EXPECT_EQ(firstStamp.count(), 1);
        EXPECT_EQ(secondStamp.count(), 0);
    }
    // After the second window is gone, the first still holds the channel.
    EXPECT_EQ(send(QStringLiteral("123_1")).outcome, Outcome::Handled);
    EXPECT_EQ(firstStamp.count(), 2);
}

// Without $XDG_RUNTIME_DIR the channel's folder lies in the temporary folder, where anyone may
// make it first.
TEST_F(Form1KeyCommandsTest, AChannelFolderThatCannotBeUsedIsReportedOnceByName)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Kept so TMPDIR can be put back after the loop; a null value means it was unset.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // With no runtime folder set, the channel folder is TMPDIR plus quenby-runtime- and the user
    // id.
    const QString place = temp.path() + QStringLiteral("/quenby-runtime-") + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(place);
    const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));

    struct Case {
        const char* name;
        std::function<bool()> make;  // false: this machine cannot make it
    };
    // Four shapes the folder must not take: open to others, a link, a plain file, or owned by
    // another user; the last is only made when running as root.
    const Case cases[] = {
        {"a folder open to others", [&] { return ::mkdir(native.constData(), 0777) == 0 && ::chmod(native.constData(), 0777) == 0; }},
        {"a link to a private folder",
         [&] { return QDir().mkpath(elsewhere) && ::chmod(QFile::encodeName(elsewhere).constData(), 0700) == 0 && QFile::link(elsewhere, place); }},
        {"a file", [&] { return QFile(place).open(QIODevice::WriteOnly); }},
        {"another user's private folder",
         [&] { return ::getuid() == 0 && ::mkdir(native.constData(), 0700) == 0 && ::chown(native.constData(), 65534, 65534) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(native.constData());
        ::rmdir(native.constData());
        // A shape this machine cannot make is skipped rather than failed.
        if (!c.make())
            continue;
        prompter.clear();
        UnixKeyCommandChannel windowChannel;
        Form1& form = startActive(&windowChannel);
        // The window starts without listening and warns once, naming the folder.
        EXPECT_FALSE(windowChannel.isListening());
        ASSERT_EQ(prompter.questions().size(), 1);
        const auto& message = prompter.questions()[0];
        EXPECT_EQ(message.title, kCaption);
        EXPECT_EQ(message.text, QStringLiteral("フォルダ「%1」を使用できないため、連携ソフトからこのウィンドウへ連絡できません。").arg(place));
        EXPECT_EQ(message.icon, Prompter::Icon::Warning);
        EXPECT_EQ(message.buttons, Prompter::Buttons::Ok);

        // The window works on, and says it only once.
        writeTlrc(form, QStringLiteral("1000001\r\n東京都千代田区\r\n"));
        // Keys still work without the channel.
        press(form.Text1(3), Qt::Key_F9, Qt::ShiftModifier);
        EXPECT_EQ(form.Text1(0)->text(), QStringLiteral("1000001"));
        form.close();
        // Closing adds no second message.
        EXPECT_EQ(prompter.questions().size(), 1);
        m_form.reset();
    }
    ::unlink(native.constData());
    ::rmdir(native.constData());
    // TMPDIR is restored as it was, or unset if it had no value before.
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

}  // namespace
}  // namespace quenby
