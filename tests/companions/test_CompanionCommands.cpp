/*
 * Tests CompanionCommands, which starts companion programs from the program folder and exchanges
 * files with them through the data folder. The fixture builds an AddressDocument over a text
 * engine and a scripted prompter, and hands out a fresh CompanionCommands over a recording
 * launcher. Each test then reads back what was written, started, sent as a window message or
 * asked. The address book command writes the send file before anything else. The postal search
 * passes the caption and a code, the stamp tool gets its settings file once, install prompts offer
 * the home page, and the postal answer file fills the document.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "base/Cp932.h"
#include "base/PaperCatalogue.h"
#include "companions/CompanionCommands.h"
#include "suite/InstallPrompt.h"
#include "suite/SendFile.h"
#include "suite/StampToolFiles.h"
#include "document/AddressDocument.h"
#include "platform/text/PangoTextEngine.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/PaperNamed.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompter.h"

namespace quenby {
namespace {

const QString kCaption = QStringLiteral("Quenby[Vorliskアプリ]");

class CompanionCommandsTest : public ::testing::Test {
protected:
    // The document is built from engine and prompter, which are declared before it and so are
    // already constructed.
    CompanionCommandsTest() : document(engine, prompter) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        environment.programFolder = programFolder();
        environment.programName = QStringLiteral("quenby");
        // The document starts with one font, then its data folder is set to the temporary one
        // where every test looks for written files.
        document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
        document.setDataFolder(dataFolder());
    }

    QString programFolder() const { return dir.filePath(QStringLiteral("Quenby")); }
    QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }
    QString dataFile(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }
    void installCompanion(const QString& name) const
    {
        // A companion counts as installed once a file of its name exists in the program folder.
        // Its content is never run, because the launcher only records.
        test::WriteFileBytes(programFolder() + QLatin1Char('/') + name, "#!/bin/sh\n");
    }
    // Each call makes a new CompanionCommands, so only the fixture's objects carry over from one
    // command to the next.
    CompanionCommands commands() { return CompanionCommands(environment, document, launcher, prompter); }

    QTemporaryDir dir;
    Environment environment;
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    RecordingLauncher launcher;
    AddressDocument document;
};

TEST_F(CompanionCommandsTest, TheAddressBookCommandWritesTheSendFileThenCallsTheAddressBookUp)
{
    document.setText1(0, QStringLiteral("100-0001"));
    // The comma in the address is written as #$%& in the send file.
    document.setText1(1, QStringLiteral("東京都千代田区1,2"));
    document.setText1(4, QStringLiteral("山田太郎"));
    document.setComboKeisyou(1, QString());
    installCompanion(CompanionCommands::kAddressBook);

    EXPECT_EQ(commands().addressBook(), std::nullopt);

    // The send file holds a [SendData] header and the six fields, then sixteen empty ones, then
    // [TextEnd], 様 and a dash. It is in CP932 with CR LF after every line.
    QStringList expected{QStringLiteral("[SendData]"), QStringLiteral("100-0001"), QStringLiteral("東京都千代田区1#$%&2"),
                         QString(), QString(), QStringLiteral("山田太郎"), QString()};
    for (int i = 0; i < 16; ++i)
        expected << QString();
    expected << QStringLiteral("[TextEnd]") << QStringLiteral("様") << QStringLiteral("-");
    EXPECT_EQ(test::FileBytes(dataFile(SendFile::kFileName)),
              EncodeCp932(expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), Unmappable::Question));

    ASSERT_EQ(launcher.starts().size(), 1);
    EXPECT_EQ(launcher.starts()[0].program, programFolder() + QStringLiteral("/pimbr.exe"));
    EXPECT_EQ(launcher.starts()[0].arguments, QStringList{QStringLiteral("zapp5")});
    EXPECT_EQ(launcher.starts()[0].workingFolder, programFolder());
    // The address book is started once and then sent two window messages by caption, activate
    // first and 123_1 second.
    ASSERT_EQ(launcher.windowMessages().size(), 2);
    EXPECT_EQ(launcher.windowMessages()[0].caption, QStringLiteral("Pimbrel[Vorliskアプリ]"));
    EXPECT_EQ(launcher.windowMessages()[0].message, QStringLiteral("activate"));
    EXPECT_EQ(launcher.windowMessages()[1].caption, QStringLiteral("Pimbrel[Vorliskアプリ]"));
    EXPECT_EQ(launcher.windowMessages()[1].message, QStringLiteral("123_1"));
    // No question is asked when the companion is installed.
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(CompanionCommandsTest, FailuresToStartOrReachTheAddressBookArePassedOver)
{
    installCompanion(CompanionCommands::kAddressBook);
    launcher.failEverything();
    EXPECT_EQ(commands().addressBook(), std::nullopt);
    // Even when every start and message fails, both messages are still tried, and no error or
    // question results.
    EXPECT_EQ(launcher.windowMessages().size(), 2);
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(CompanionCommandsTest, WithoutTheAddressBookTheSendFileIsWrittenBeforeTheInstallPrompt)
{
    bool writtenBeforeAsking = false;
    // The hook runs when the install prompt is answered and records whether the send file already
    // exists at that point.
    prompter.setBeforeAnswer([&] { writtenBeforeAsking = QFileInfo::exists(dataFile(SendFile::kFileName)); });
    prompter.queueAnswer(Prompter::Answer::No);
    EXPECT_EQ(commands().addressBook(), std::nullopt);
    EXPECT_TRUE(writtenBeforeAsking);
    EXPECT_TRUE(launcher.starts().isEmpty());
    EXPECT_TRUE(launcher.urls().isEmpty()) << "No opens nothing";
}

// Called up all the same, the address book would take the addressee of the last send file.
TEST_F(CompanionCommandsTest, ASendFileThatCannotBeWrittenIsReportedByNameAndTheAddressBookStaysAway)
{
    installCompanion(CompanionCommands::kAddressBook);
    const QString path = dataFile(SendFile::kFileName);
    const QByteArray previous = EncodeCp932(QStringLiteral("[SendData]\r\n100-0001\r\n"), Unmappable::Question);
    const struct {
        const char* what;
        bool sizeLimit;
        std::function<void()> prepare;
        std::function<void()> undo;
    } cases[] = {
        {"a folder where the file goes", false, [&] { ASSERT_TRUE(QDir().mkpath(path)); },
         [&] { QDir(path).removeRecursively(); }},
        {"a file-size limit", true, [&] { test::WriteFileBytes(path, previous); }, [] {}},
    };
    // Each case blocks the write a different way. The command must name the path and start or
    // message nothing, and the size-limited case keeps the previous bytes.
    for (const auto& c : cases) {
        c.prepare();
        std::optional<Error> error;
        {
            std::optional<test::FileSizeLimit> limit;
            if (c.sizeLimit) {
                // The limit of 16 bytes is smaller than the send file, so the new write fails and
                // must not replace the previous file.
                limit.emplace(16);
                ASSERT_TRUE(limit->active());
            }
            error = commands().addressBook();
        }
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_TRUE(error->message().contains(path)) << c.what;
        EXPECT_TRUE(launcher.starts().isEmpty()) << c.what;
        EXPECT_TRUE(launcher.windowMessages().isEmpty()) << c.what;
        c.undo();
    }
    EXPECT_EQ(test::FileBytes(path), previous);
}

TEST_F(CompanionCommandsTest, ThePostalSearchGetsTheCaptionAndForTheLeftButtonTheCode)
{
    installCompanion(CompanionCommands::kPostalSearch);
    // Only the left button appends >>> and the postal code to the caption, even when the code is
    // empty. Other buttons pass the caption alone.
    const struct {
        Qt::MouseButton button;
        const char* code;
        QString argument;
    } cases[] = {
        {Qt::LeftButton, "1000001", kCaption + QStringLiteral(">>>1000001")},
        {Qt::LeftButton, "", kCaption + QStringLiteral(">>>")},
        {Qt::RightButton, "1000001", kCaption},
        {Qt::MiddleButton, "1000001", kCaption},
    };
    for (const auto& c : cases) {
        document.setText1(0, QString::fromUtf8(c.code));
        const qsizetype before = launcher.starts().size();
        commands().postalSearch(c.button);
        ASSERT_EQ(launcher.starts().size(), before + 1);
        const RecordingLauncher::Start& start = launcher.starts().last();
        EXPECT_EQ(start.program, programFolder() + QStringLiteral("/talr.exe"));
        EXPECT_EQ(start.arguments, QStringList{c.argument}) << c.button << c.code;
        EXPECT_EQ(start.workingFolder, programFolder());
    }
}

TEST_F(CompanionCommandsTest, EveryInstallPromptAsksInItsOwnWordsAndYesOpensTheHomePage)
{
    const struct {
        InstallPrompt prompt;
        QString text;
        Prompter::Icon icon;
        QString title;
    } cases[] = {
        {InstallPrompt::AddressBook,
         QStringLiteral("PimbrelVer23 がインストールされていません\r\nPimbrelはVorliskホームページからダウンロードしていただけます\r\n"
                        "Vorliskホームページへアクセスしますか？"),
         Prompter::Icon::Warning, QStringLiteral("[Vorliskアプリ]")},
        {InstallPrompt::PostalSearch,
         QStringLiteral("TalrikVer23 がインストールされていません\r\nVorliskホームページからダウンロードしていただけます\r\n"
                        "Vorliskホームページへアクセスしますか？"),
         Prompter::Icon::Warning, QStringLiteral("[Vorliskアプリ]")},
        {InstallPrompt::StampTool,
         QStringLiteral("Sarvo Ver23 がインストールされていません\r\nVorliskホームページからダウンロードしていただけます\r\n"
                        "Vorliskホームページへアクセスしますか？"),
         Prompter::Icon::Warning, QStringLiteral("[Vorliskアプリ]")},
        {InstallPrompt::SenderLibrary,
         QStringLiteral("この機能を使用するには Pimbrel をインストールする必要があります\r\nインストール後に一度起動して下さい\r\n\r\n"
                        "Vorliskホームページへアクセスしますか？"),
         Prompter::Icon::Information, QStringLiteral("[Vorliskアプリ]")},
        {InstallPrompt::Version,
         QStringLiteral("Pimbrelのバージョンが違います\r\nPimbrel Ver23 をインストールする必要があります\r\n"
                        "Vorliskホームページへアクセスしますか？"),
         Prompter::Icon::Information, QStringLiteral("Vorlisk")},
    };
    // Each prompt has its own text, icon and title and always offers Yes and No, and answering Yes
    // opens homePage().
    for (const auto& c : cases) {
        prompter.clear();
        prompter.queueAnswer(Prompter::Answer::Yes);
        const qsizetype before = launcher.urls().size();
        commands().offerHomePage(c.prompt);
        ASSERT_EQ(prompter.questions().size(), 1);
        const auto& q = prompter.questions()[0];
        EXPECT_EQ(q.text, c.text);
        EXPECT_EQ(q.icon, c.icon);
        EXPECT_EQ(q.title, c.title);
        EXPECT_EQ(q.buttons, Prompter::Buttons::YesNo);
        ASSERT_EQ(launcher.urls().size(), before + 1);
        EXPECT_EQ(launcher.urls().last(), commands().homePage());
    }
}

TEST_F(CompanionCommandsTest, TheHomePageIsTheHelpPageUnlessTheDataFolderNamesAnother)
{
    EXPECT_EQ(commands().homePage(), QUrl::fromLocalFile(programFolder() + QStringLiteral("/quen.htm")));
    // A non-empty first line of the home page file replaces the help page, with its line end
    // stripped. A blank line falls back to the help page.
    test::WriteFileBytes(dataFile(CompanionCommands::kHomePageFile), "https://example.jp/quenby/\r\n");
    EXPECT_EQ(commands().homePage(), QUrl(QStringLiteral("https://example.jp/quenby/")));
    commands().openHomePage();
    ASSERT_EQ(launcher.urls().size(), 1);
    EXPECT_EQ(launcher.urls()[0], QUrl(QStringLiteral("https://example.jp/quenby/")));
    test::WriteFileBytes(dataFile(CompanionCommands::kHomePageFile), "\r\n");
    EXPECT_EQ(commands().homePage(), commands().helpPage());
}

TEST_F(CompanionCommandsTest, TheShiftFormTakesTheSearchAnswerWithoutAsking)
{
    document.setText1(1, QStringLiteral("東京都千代田区千代田1-1"));
    EXPECT_FALSE(commands().takePostalAnswer()) << "no answer yet";

    // The answer file's first line is the postal code and its second the address, and both replace
    // the document's fields without a question.
    test::WriteFileBytes(dataFile(QStringLiteral("tlrC.sys")), EncodeCp932(QStringLiteral("1000001\r\n東京都千代田区\r\n"), Unmappable::Question));
    EXPECT_TRUE(commands().takePostalAnswer());
    EXPECT_EQ(document.Text1(0), QStringLiteral("1000001"));
    EXPECT_EQ(document.Text1(1), QStringLiteral("東京都千代田区"));
    EXPECT_TRUE(prompter.questions().isEmpty());

    // An empty second line changes only the code.
    test::WriteFileBytes(dataFile(QStringLiteral("tlrC.sys")), "1500001\r\n\r\n");
    EXPECT_TRUE(commands().takePostalAnswer());
    EXPECT_EQ(document.Text1(0), QStringLiteral("1500001"));
    EXPECT_EQ(document.Text1(1), QStringLiteral("東京都千代田区"));

    // An empty first line changes nothing.
    test::WriteFileBytes(dataFile(QStringLiteral("tlrC.sys")), "\r\n大阪府\r\n");
    EXPECT_FALSE(commands().takePostalAnswer());
    EXPECT_EQ(document.Text1(0), QStringLiteral("1500001"));
    // Taking the answer never starts a program.
    EXPECT_TRUE(launcher.starts().isEmpty());
}

TEST_F(CompanionCommandsTest, TheStampToolGetsItsSettingsOnceAndASizeForThePaper)
{
    installCompanion(CompanionCommands::kStampTool);
    EXPECT_EQ(commands().stampTool(), std::nullopt);
    // The settings file has four empty lines, then quen, a font name and the size 20. Seven zero
    // values follow, then more numbers in display form, a stamp text and [TextEnd].
    QByteArray expected = EncodeCp932(QStringLiteral("\r\n\r\n\r\n\r\nquen\r\nＭＳ Ｐゴシック\r\n20\r\n"), Unmappable::Question);
    for (int i = 0; i < 7; ++i)
        expected += " 0 \r\n";
    expected += " 1 \r\n 255 \r\n 16777215 \r\n 16777215 \r\n 16777215 \r\n 255 \r\n";
    expected += EncodeCp932(QStringLiteral("&%$# 請求書在中 &%$#\r\n[TextEnd]\r\n"), Unmappable::Question);
    EXPECT_EQ(test::FileBytes(dataFile(StampToolFiles::kSettingsName)), expected);
    ASSERT_EQ(launcher.starts().size(), 1);
    EXPECT_EQ(launcher.starts()[0].program, programFolder() + QStringLiteral("/kordo.exe"));
    // The tool gets quen and the stamp size for the current paper as its arguments.
    EXPECT_EQ(launcher.starts()[0].arguments, (QStringList{QStringLiteral("quen"), QStringLiteral("20")}));
    EXPECT_EQ(launcher.starts()[0].workingFolder, programFolder());

    // The tool's own settings are kept on the next run.
    test::WriteFileBytes(dataFile(StampToolFiles::kSettingsName), "changed by the tool\r\n");
    // The paper changes to 5, but the tool's settings file is kept, and only the start repeats.
    document.setPaper(5);
    EXPECT_EQ(commands().stampTool(), std::nullopt);
    EXPECT_EQ(test::FileBytes(dataFile(StampToolFiles::kSettingsName)), QByteArray("changed by the tool\r\n"));
    EXPECT_EQ(launcher.starts().size(), 2);
}

TEST_F(CompanionCommandsTest, TheStampSizeIsAFifthOfTheShortSideNegativeForLandscapePapers)
{
    const struct {
        const char* paper;
        const char* size;
    } cases[] = {
        {"官製はがき", "20"}, {"長形４号封筒", "18"}, {"洋形２号封筒横", "-22"},
        {"洋形３号封筒横", "-19"}, {"角形２号封筒", "48"}, {"長形４号封筒横", "-18"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StampToolFiles::sizeNumber(test::PaperNamed(c.paper)), QString::fromUtf8(c.size)) << c.paper;
}

TEST_F(CompanionCommandsTest, WithoutTheToolNothingIsWrittenOrStarted)
{
    prompter.queueAnswer(Prompter::Answer::No);
    EXPECT_EQ(commands().stampTool(), std::nullopt);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_TRUE(prompter.questions()[0].text.startsWith(QStringLiteral("Sarvo Ver23")));
    // Answering No to the install prompt leaves no settings file and starts nothing.
    EXPECT_FALSE(QFileInfo::exists(dataFile(StampToolFiles::kSettingsName)));
    EXPECT_TRUE(launcher.starts().isEmpty());
}

}  // namespace
}  // namespace quenby
