// The postal-code search as the window meets it: the 〒 button starts the real talr.exe with the
// window's caption and the code, the search's window is told Enter over its key-command
// channel, and its answer (tlrC.sys and Shift+F9 over the window's channel) fills the inputs.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <future>

#include "platform/core/KeyCommandSender.h"
#include "platform/core/UnixKeyCommandChannel.h"
#include "platform/widgets/QtDesktopLauncher.h"
#include "postal/PostalFixture.h"
#include "postal/PostalIndexBuilder.h"
#include "postal/PostalSources.h"
#include "shell/Form1Harness.h"
#include "shell/PictureButton.h"
#include "support/FileBytes.h"
#include "support/ServeUntil.h"
#include "support/TemporaryRuntimeFolder.h"

namespace quenby {
namespace {

using namespace std::chrono_literals;
const QString kTalr = QStringLiteral(QUENBY_BINARY_DIR "/Quenby/talr.exe");
const QString kSearchCaption = QStringLiteral("Talrik[Vorliskアプリ]");

class TalrEndToEndTest : public Form1Harness {
protected:
    void SetUp() override
    {
        Form1Harness::SetUp();
        ASSERT_TRUE(runtime.isValid());
        // talr.exe in the program folder, its index from the fixture, the data home shared
        const QString folder = environment().programFolder;
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(kTalr, folder + QStringLiteral("/talr.exe")));
        QFile(folder + QStringLiteral("/talr.exe")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        postal::PostalIndexBuilder builder;
        ASSERT_FALSE(postal::AddJpostalJson(test::JpostalFixture(), builder));
        test::WriteFileBytes(m_folder.filePath(QStringLiteral("talr.idx")), builder.build());
        qputenv("QUENBY_POSTAL_INDEX", QFile::encodeName(m_folder.filePath(QStringLiteral("talr.idx"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(environment().appDataFolder));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    void TearDown() override
    {
        // a search window a failed test left open is closed, so no process outlives the test
        KeyCommandSender::sendKeyCommand(kSearchCaption, QStringLiteral("27_0"), 0, 5s);
        m_form.reset();
        qunsetenv("QUENBY_POSTAL_INDEX");
        qunsetenv("XDG_DATA_HOME");
    }

    test::TemporaryRuntimeFolder runtime;
    QtDesktopLauncher realLauncher;
    UnixKeyCommandChannel realChannel;
};

TEST_F(TalrEndToEndTest, TheCodeSearchedAndChosenFillsTheAddressee)
{
    m_form = std::make_unique<Form1>(environment(), prompter, faces, engine, printer, realLauncher, &realChannel);
    Form1& form = *m_form;
    activate(form);
    form.Text1(0)->setText(QStringLiteral("１００－０００１"));
    QTest::mouseClick(form.CommandOption(5), Qt::LeftButton);

    // Enter in the search window once it listens; it answers only after its own Shift+F9 has
    // been handled here, so this thread serves the window meanwhile.
    auto chosen = std::async(std::launch::async, [] {
        for (int attempt = 0; attempt < 300; ++attempt) {
            const auto result = KeyCommandSender::sendKeyCommand(kSearchCaption, QStringLiteral("13_0"), 0, 30s);
            if (result.outcome != KeyCommandSender::Outcome::NoWindow)
                return result.outcome;
            std::this_thread::sleep_for(50ms);
        }
        return KeyCommandSender::Outcome::NoWindow;
    });
    ASSERT_TRUE(test::ServeUntil([&] { return chosen.wait_for(0s) == std::future_status::ready; }, 60000));
    EXPECT_EQ(chosen.get(), KeyCommandSender::Outcome::Handled);
    EXPECT_EQ(form.Text1(0)->text(), QStringLiteral("100-0001"));
    EXPECT_EQ(form.Text1(1)->text(), QStringLiteral("東京都千代田区千代田"));
    // The caret after the address, nothing selected: the next key goes on typing there.
    EXPECT_EQ(QApplication::focusWidget(), form.Text1(1));
    EXPECT_FALSE(form.Text1(1)->hasSelectedText());
    EXPECT_EQ(form.Text1(1)->cursorPosition(), form.Text1(1)->text().size());
    EXPECT_EQ(test::FileBytes(form.document().DataFolder() + QStringLiteral("/tlrC.sys")),
              EncodeCp932(QStringLiteral("100-0001\r\n東京都千代田区千代田\r\n"), Unmappable::Question));
}

}  // namespace
}  // namespace quenby
