// Quenby's toolbar command 3 as the address book meets it: "pimb5r.sys" written, "123_1" sent by
// the real quenby-send over the real key-command channel, the offer answered, the address saved
// in a group. And a second start of the real pimbr.exe, which brings the running window forward
// and ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "apps/pimbr/AddressBook.h"
#include "apps/pimbr/PimbrWindow.h"
#include "apps/pimbr/ReceiveDialog.h"
#include "apps/pimbr/WindowLink.h"
#include "platform/core/UnixKeyCommandChannel.h"
#include "suite/SendFile.h"
#include "suite/SuiteNames.h"
#include "support/ScriptedPrompter.h"
#include "support/ServeUntil.h"
#include "support/TemporaryRuntimeFolder.h"

namespace quenby::pimbr {
namespace {

// The address holds a comma, and there are two honorifics, the second empty, so saving must keep
// all of them.
AddressRecord sent(const QString& name)
{
    AddressRecord record;
    record.values[0] = QStringLiteral("100-0001");
    record.values[1] = QStringLiteral("東京都千代田区千代田1-1, 2F");
    record.values[4] = name;
    record.honorifics = {QStringLiteral("先生"), QString()};
    return record;
}

class PimbrReceiveTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        // The suite root is the temporary folder itself, with the trailing slash the book joins
        // paths onto.
        book = std::make_unique<AddressBook>(temporary.path() + QStringLiteral("/"), dataFolder());
        ASSERT_TRUE(book->open().isEmpty());
        QString error;
        ASSERT_TRUE(book->addGroup(QStringLiteral("友人"), &error));
        ASSERT_TRUE(book->addGroup(QStringLiteral("仕事"), &error));
        // Group 2 starts with one entry, so the replace test has something to replace.
        ASSERT_TRUE(book->addEntries(2, {sent(QStringLiteral("旧姓"))}, &error));
        // No program folder and no postal index: these tests only receive addresses.
        window = std::make_unique<PimbrWindow>(*book, prompter, QString(), nullptr);
        link.attach(window.get());
        // The window must be listening on the key-command channel before any test sends to it.
        ASSERT_EQ(link.install().installed, KeyCommandChannel::Installed::Listening);
    }
    // Removing the channel lets the next test install its own.
    void TearDown() override { channel.remove(); }
    QString dataFolder() const { return temporary.path() + QStringLiteral("/Quenby"); }

    // Sends "123_1" as Quenby does, from another process, and answers the offer that follows
    // with answer(). quenby-send's exit status: 0 once the window has handled the command.
    int sendCommand3(std::function<void(ReceiveDialog&)> answer)
    {
        // Counted afresh on each call, so a test can tell whether this send produced an offer.
        offers = 0;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            // Polling every 5 ms catches the modal dialog once it is open; answer() runs in the
            // timer callback while the dialog's own event loop turns.
            if (auto* dialog = qobject_cast<ReceiveDialog*>(QApplication::activeModalWidget())) {
                ++offers;
                answer(*dialog);
            }
        });
        answering.start(5);
        QProcess sender;
        sender.start(QStringLiteral(QUENBY_BINARY_DIR "/tools/quenby-send/quenby-send"),
                     {QStringLiteral("--caption"), SuiteNames::kAddressBookCaption, QStringLiteral("123_1")});
        // Events are served while quenby-send runs, otherwise the window could never handle the
        // command and answer it.
        EXPECT_TRUE(test::ServeUntil([&] { return sender.state() == QProcess::NotRunning; }, 20000));
        // The offer comes once the sender has its answer.
        test::ServeUntil([&] { return offers > 0; }, 500);
        // A crashed sender gives -1, unlike any exit code.
        return sender.exitStatus() == QProcess::NormalExit ? sender.exitCode() : -1;
    }

    QTemporaryDir temporary;
    test::TemporaryRuntimeFolder runtime;
    std::unique_ptr<AddressBook> book;
    ScriptedPrompter prompter;
    std::unique_ptr<PimbrWindow> window;
    UnixKeyCommandChannel channel;
    WindowLink link{channel};
    int offers = 0;
};

TEST_F(PimbrReceiveTest, TheSentAddressIsSavedAsANewEntryOfTheChosenGroup)
{
    // SendFile::write returns a falsy value on success; it writes the send file into the data
    // folder.
    ASSERT_FALSE(SendFile::write(dataFolder(), sent(QStringLiteral("山田太郎"))));
    EXPECT_EQ(sendCommand3([](ReceiveDialog& dialog) {
                  dialog.groupBox()->setCurrentIndex(dialog.groupBox()->findText(QStringLiteral("友人")));
                  dialog.accept();
              }),
              0);
    EXPECT_EQ(offers, 1);
    const AddressBook::Loaded friends = book->loadEntries(1);
    ASSERT_EQ(friends.entries.size(), 1);
    // The whole record, honorifics included, is saved unchanged.
    EXPECT_EQ(friends.entries[0].record, sent(QStringLiteral("山田太郎")));
    // The window switches to the group that received the address.
    EXPECT_EQ(window->currentGroup(), 1);

    // The same file is not offered a second time.
    EXPECT_EQ(sendCommand3([](ReceiveDialog& dialog) { dialog.accept(); }), 0);
    EXPECT_EQ(offers, 0);
    EXPECT_EQ(book->loadEntries(1).entries.size(), 1);
}

TEST_F(PimbrReceiveTest, TheSentAddressReplacesTheEntryChosen)
{
    ASSERT_FALSE(SendFile::write(dataFolder(), sent(QStringLiteral("新姓"))));
    sendCommand3([](ReceiveDialog& dialog) {
        dialog.groupBox()->setCurrentIndex(dialog.groupBox()->findText(QStringLiteral("仕事")));
        // Replace mode, with group 2 chosen, overwrites that group's only entry instead of adding
        // one.
        dialog.replaceButton()->setChecked(true);
        dialog.accept();
    });
    EXPECT_EQ(offers, 1);
    const AddressBook::Loaded work = book->loadEntries(2);
    // Still one entry in group 2, now holding the new name.
    ASSERT_EQ(work.entries.size(), 1);
    EXPECT_EQ(work.entries[0].record.values[4], QStringLiteral("新姓"));
}

TEST_F(PimbrReceiveTest, AStartWithoutASendFileSaysNothingButTheKeyCommandDoes)
{
    // A start without a send file asks nothing in this mode.
    window->offerReceivedAddress(PimbrWindow::WhenMissing::StayQuiet);
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_EQ(sendCommand3([](ReceiveDialog& dialog) { dialog.accept(); }), 0);
    EXPECT_EQ(offers, 0);
    // The key command without a file does ask once, naming the expected file.
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_TRUE(prompter.questions()[0].text.contains(QStringLiteral("pimb5r.sys")));
}

TEST_F(PimbrReceiveTest, ADamagedSendFileIsReportedAndNothingIsSaved)
{
    QFile file(dataFolder() + QStringLiteral("/pimb5r.sys"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Contents that are not a send file, so reading it fails.
    file.write("not a send file\r\n");
    file.close();
    sendCommand3([](ReceiveDialog& dialog) { dialog.accept(); });
    // A file that cannot be read produces no offer; only a message naming the file.
    EXPECT_EQ(offers, 0);
    ASSERT_FALSE(prompter.questions().isEmpty());
    EXPECT_TRUE(prompter.questions().last().text.contains(QStringLiteral("pimb5r.sys"))) << prompter.questions().last().text.toStdString();
    EXPECT_TRUE(book->loadEntries(1).entries.isEmpty());
}

TEST_F(PimbrReceiveTest, ASecondStartBringsTheRunningWindowForwardAndEnds)
{
    // The window was created but never shown, so becoming visible can only come from the second
    // start.
    ASSERT_FALSE(window->isVisible());
    QProcess second;
    // The second pimbr.exe started as Quenby starts it reaches the running window over the channel
    // and exits.
    second.start(QStringLiteral(QUENBY_BINARY_DIR "/Quenby/pimbr.exe"), {QStringLiteral("zapp5")});
    ASSERT_TRUE(test::ServeUntil([&] { return second.state() == QProcess::NotRunning; }, 20000));
    // Exit code 0 means the running window was found and the second start ended.
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace quenby::pimbr
