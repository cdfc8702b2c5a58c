/*
 * Exercises the sender library against a real document and a scripted prompter. It covers saving
 * the six sender lines into the vertical or horizontal folder under a cleaned name, recalling
 * them, deleting with confirmation, listing entries and checking installation. Each test gets a
 * fresh fixture whose temporary root is the suite root, so every path the library builds lands
 * inside it and allFiles can show that nothing escaped. Prompts are recorded, and any answer must
 * be queued before the call that asks. The failure tests force real write errors with a full tmpfs
 * or a read-only folder and check that the old file survives.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

#include "base/Cp932.h"
#include "document/AddressDocument.h"
#include "platform/text/PangoTextEngine.h"
#include "senders/SenderLibrary.h"
#include "senders/SenderLibraryFile.h"
#include "support/FileBytes.h"
#include "support/NoticeLog.h"
#include "support/ScriptedPrompter.h"
#include "support/TinyTmpfs.h"

namespace quenby {
namespace {

using Answer = Prompter::Answer;

// Six sender lines in input order, with index 3 as the line proposedName reads. The empty string
// at index 4 lets the recall test see that a line whose text does not change is not named in the
// change notice.
const std::array<QString, 6> kSender{QStringLiteral("100-0001"), QStringLiteral("東京都千代田区千代田1-1"),
                                     QStringLiteral("見本ビル3階"), QStringLiteral("山田太郎"), QString(),
                                     QStringLiteral("TEL 03-1234-5678")};

// A document whose SuiteRoot is a temporary folder holding both library folders, and an address
// book in its program folder.
class SenderLibraryTest : public ::testing::Test {
protected:
    // Relies on declaration order: m_root, engine and prompter are built before document, and
    // document before library, so every reference passed here points at a constructed member.
    SenderLibraryTest() : document(engine, prompter), library(document, prompter, environment())
    {
        document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
        document.selectFont(0);
        // The suite root is the temporary root with a trailing slash, so both library folders
        // resolve directly beneath m_root, as the first test checks.
        document.setSuiteRoot(m_root.path() + QLatin1Char('/'));
        document.enableDrawing(AddressDocument::Activation::Quiet);
        install();
    }

    // Builds a fresh Environment on each call, with the program folder placed under the same
    // temporary root as the library folders.
    Environment environment() const
    {
        Environment env;
        env.programFolder = m_root.filePath(QStringLiteral("Quenby"));
        env.programName = QStringLiteral("quenby");
        return env;
    }
    // Creates both library folders and the program folder, then writes the address book file.
    // ASSERT_TRUE in this void helper only returns from install, but it still fails the test.
    void install()
    {
        ASSERT_TRUE(QDir().mkpath(vertical()));
        ASSERT_TRUE(QDir().mkpath(horizontal()));
        ASSERT_TRUE(QDir().mkpath(environment().programFolder));
        // The content is irrelevant, but it must be a regular file: the installation test shows
        // that a folder with this name does not count.
        test::WriteFileBytes(environment().programFolder + QStringLiteral("/pimbr.exe"), "#!/bin/sh\n");
    }
    // The same paths that library.folder(0) and folder(1) should give, built independently so the
    // tests can check the library against them.
    QString vertical() const { return m_root.filePath(QStringLiteral("Pimb_Data/Quenby_差出人縦")); }
    QString horizontal() const { return m_root.filePath(QStringLiteral("Pimb_Data/Quenby_差出人横")); }
    // Sets the inputs through setText2 by index. A shorter brace list leaves the remaining array
    // slots as empty QStrings, which is how the failure tests type only one or two lines.
    void typeSender(const std::array<QString, 6>& lines)
    {
        for (int i = 0; i < 6; ++i)
            document.setText2(i, lines[size_t(i)]);
    }
    // Reads the inputs back, so a test can confirm that recall filled them or that a failure left
    // them as typed.
    std::array<QString, 6> senderInputs() const
    {
        std::array<QString, 6> lines;
        for (int i = 0; i < 6; ++i)
            lines[size_t(i)] = document.Text2(i);
        return lines;
    }
    // Everything under the temporary root, so a test sees a file that went anywhere.
    QStringList allFiles() const
    {
        QStringList files;
        const QDir root(m_root.path());
        // A std::function is needed because the lambda recurses and must call itself through the
        // captured reference.
        std::function<void(const QString&)> walk = [&](const QString& folder) {
            // Hidden entries are included so dot-files such as leftover temporary files show up.
            // Paths are made relative to the root so they compare with literal expectations.
            for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                if (info.isDir())
                    walk(info.filePath());
                else
                    files << root.relativeFilePath(info.filePath());
            }
        };
        walk(m_root.path());
        // Sorted so the order of the directory scan cannot affect comparisons.
        files.sort();
        return files;
    }

    // Declared first, so it is built first and destroyed last, after document and library are
    // gone.
    QTemporaryDir m_root;
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
    // Takes references to document and prompter, so it must stay declared after them.
    SenderLibrary library;
};

TEST_F(SenderLibraryTest, EachWritingDirectionHasItsFolderUnderSuiteRoot)
{
    EXPECT_EQ(library.folder(0), m_root.path() + QStringLiteral("/Pimb_Data/Quenby_差出人縦"));
    EXPECT_EQ(library.folder(1), m_root.path() + QStringLiteral("/Pimb_Data/Quenby_差出人横"));
    // Direction 0 selects the vertical folder and 1 the horizontal one; currentFolder follows the
    // document's selection.
    document.selectDirection(0);
    EXPECT_EQ(library.currentFolder(), library.folder(0));
    document.selectDirection(1);
    EXPECT_EQ(library.currentFolder(), library.folder(1));
}

TEST_F(SenderLibraryTest, TheLibraryNeedsBothFoldersAndTheAddressBook)
{
    EXPECT_TRUE(library.isInstalled());
    const QString missing[] = {vertical(), horizontal(), environment().programFolder + QStringLiteral("/pimbr.exe")};
    // Moves each of the three paths aside in turn and puts it back before the next, so exactly one
    // is missing at a time.
    for (const QString& path : missing) {
        const QString aside = path + QStringLiteral(".aside");
        ASSERT_TRUE(QFile::rename(path, aside)) << path.toStdString();
        EXPECT_FALSE(library.isInstalled()) << path.toStdString();
        ASSERT_TRUE(QFile::rename(aside, path));
    }
    // A folder named like the address book is no address book.
    ASSERT_TRUE(QFile::remove(missing[2]));
    ASSERT_TRUE(QDir().mkpath(missing[2]));
    EXPECT_FALSE(library.isInstalled());
}

TEST_F(SenderLibraryTest, TheTitleComesFromTheSenderTickBoxsCaption)
{
    EXPECT_EQ(SenderLibrary::title(QStringLiteral("■差出人                 [ 縦書き用 ]")), QStringLiteral("　差出人[縦書き用]"));
    EXPECT_EQ(SenderLibrary::title(QStringLiteral("■差出人 [ 横書き用 ]")), QStringLiteral("　差出人[横書き用]"));
    // Only ASCII blanks go.
    EXPECT_EQ(SenderLibrary::title(QStringLiteral("■差　出 人")), QStringLiteral("　差　出人"));
}

TEST_F(SenderLibraryTest, TheProposedNameIsTheFirstNameLineWithoutASCIIBlanksOrUntitled)
{
    const struct {
        const char* line;
        const char* proposed;
    } cases[] = {
        {"山田太郎", "山田太郎"},
        {"  山田 太郎  ", "山田 太郎"},
        {"", "無題"},
        {"    ", "無題"},
        {"　", "　"},  // an ideographic blank is kept
        {" 　山田　 ", "　山田　"},
    };
    // Only leading and trailing ASCII blanks are trimmed, so the inner blank of "  山田 太郎  " stays.
    // An empty or all-ASCII-blank line falls back to "無題", while ideographic blanks count as
    // content.
    for (const auto& c : cases) {
        document.setText2(3, QString::fromUtf8(c.line));
        EXPECT_EQ(library.proposedName(), QString::fromUtf8(c.proposed)) << c.line;
    }
}

TEST_F(SenderLibraryTest, NameCleaning)
{
    // A name with none of the special characters is kept as it is. A name with any of them is
    // widened as a whole, so in "a/b 1" the letters, digit and blank turn full width too. The
    // names "." and ".." are widened on their own because they would address the folder or its
    // parent; "..." and ".山田" are not.
    const struct {
        const char* name;
        const char* cleaned;
    } cases[] = {
        {"abc 12", "abc 12"},              // none of the eleven: unchanged, half width kept
        {"ｶﾞｲﾄﾞ", "ｶﾞｲﾄﾞ"},
        {"a/b 1", "ａ／ｂ　１"},             // a slash: everything full width
        {"a\\b", "ａ￥ｂ"},                 // a backslash becomes the yen sign
        {"ﾔﾏﾀﾞ:1", "ヤマダ：１"},           // half-width katakana become full-width katakana
        {"\"x\"", "＂ｘ＂"},
        {"a,b;c*d?e<f>g|h", "ａ，ｂ；ｃ＊ｄ？ｅ＜ｆ＞ｇ｜ｈ"},
        {"山田/太郎", "山田／太郎"},
        {"../quen.ini", "．．／ｑｕｅｎ．ｉｎｉ"},
        {".", "．"},                         // would name the folder itself
        {"..", "．．"},                      // would name the folder above
        {"...", "..."},
        {".山田", ".山田"},
    };
    // Each result must also survive a second cleaning unchanged and pass isEntryName.
    for (const auto& c : cases) {
        const QString cleaned = SenderLibrary::cleanName(QString::fromUtf8(c.name));
        EXPECT_EQ(cleaned, QString::fromUtf8(c.cleaned)) << c.name;
        EXPECT_EQ(SenderLibrary::cleanName(cleaned), cleaned) << "cleaned twice: " << c.name;
        EXPECT_TRUE(SenderLibrary::isEntryName(cleaned)) << c.name;
    }
}

TEST_F(SenderLibraryTest, SavingWritesTheSenderIntoTheFolderUnderItsCleanedName)
{
    typeSender(kSender);
    // The slash is widened by cleanName, so the entry is a single file in the folder rather than a
    // path into a subfolder. No question is asked because no file of that name existed.
    EXPECT_EQ(library.save(horizontal(), QStringLiteral("会社/本店")), SenderLibrary::SaveResult::Saved);
    EXPECT_TRUE(prompter.questions().isEmpty());
    const SenderLibraryFile::Read read = SenderLibraryFile::read(horizontal() + QStringLiteral("/会社／本店"));
    ASSERT_TRUE(read.sender.has_value());
    EXPECT_EQ(*read.sender, kSender);
    // The name on disk is UTF-8, whatever the locale.
    std::vector<std::string> onDisk;
    // Lists raw file names through std::filesystem rather than Qt, so the bytes on disk are
    // compared without any locale decoding.
    for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(horizontal()).toStdString()))
        onDisk.push_back(entry.path().filename().native());
    EXPECT_EQ(onDisk, std::vector<std::string>{"\xE4\xBC\x9A\xE7\xA4\xBE\xEF\xBC\x8F\xE6\x9C\xAC\xE5\xBA\x97"});
}

TEST_F(SenderLibraryTest, SavingOverAnExistingNameAsksAndNoWritesNothing)
{
    const QString file = horizontal() + QStringLiteral("/山田");
    test::WriteFileBytes(file, "old sender\r\n");
    typeSender(kSender);
    // Queued before save because save asks its overwrite question during the call.
    prompter.queueAnswer(Answer::No);
    EXPECT_EQ(library.save(horizontal(), QStringLiteral("山田")), SenderLibrary::SaveResult::Declined);
    ASSERT_EQ(prompter.questions().size(), 1);
    const auto& question = prompter.questions()[0];
    EXPECT_EQ(question.title, QStringLiteral("保存"));
    EXPECT_EQ(question.text, QStringLiteral("山田 は既に存在します。上書き保存しますか？"));
    EXPECT_EQ(question.icon, Prompter::Icon::Warning);
    EXPECT_EQ(question.buttons, Prompter::Buttons::YesNo);
    // Declining leaves the old bytes untouched.
    EXPECT_EQ(test::FileBytes(file), QByteArray("old sender\r\n"));

    // The recorded questions are not cleared, so this second save with Yes adds to the list and
    // overwrites the file.
    prompter.queueAnswer(Answer::Yes);
    EXPECT_EQ(library.save(horizontal(), QStringLiteral("山田")), SenderLibrary::SaveResult::Saved);
    EXPECT_EQ(*SenderLibraryFile::read(file).sender, kSender);
}

TEST_F(SenderLibraryTest, NoNameEverWritesOutsideItsFolder)
{
    // A file beside the library folder that a name reaching out would hit.
    const QString outside = m_root.filePath(QStringLiteral("Pimb_Data/quen.ini"));
    test::WriteFileBytes(outside, "keep");
    typeSender(kSender);
    // Snapshot taken before saving, including the outside file, so the final comparison catches a
    // file written anywhere under the root.
    const QStringList before = allFiles();
    const struct {
        const char* name;
        const char* file;  // what lands in the folder
    } cases[] = {
        {"../quen.ini", "．．／ｑｕｅｎ．ｉｎｉ"},
        {"..", "．．"},
        {".", "．"},
        {"/tmp/x", "／ｔｍｐ／ｘ"},
        {"..\\quen.ini", "．．￥ｑｕｅｎ．ｉｎｉ"},
    };
    QStringList expected = before;
    // Every dangerous name is still saved, but only in its widened form inside the horizontal
    // folder. The "/tmp/x" case shows that an absolute path stays inside as well.
    for (const auto& c : cases) {
        EXPECT_EQ(library.save(horizontal(), QString::fromUtf8(c.name)), SenderLibrary::SaveResult::Saved) << c.name;
        expected << QStringLiteral("Pimb_Data/Quenby_差出人横/") + QString::fromUtf8(c.file);
    }
    // Names that cannot be files are not saved at all.
    for (const QString& name : {QString(), QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")})
        EXPECT_EQ(library.save(horizontal(), name), SenderLibrary::SaveResult::NoName);
    expected.sort();
    EXPECT_EQ(allFiles(), expected);
    EXPECT_EQ(test::FileBytes(outside), QByteArray("keep"));
    // No overwrite question is expected because the five widened names are distinct and none of
    // them existed beforehand.
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(SenderLibraryTest, RecallFillsTheSenderInOneEdit)
{
    // write returns an empty optional on success, hence the check on has_value.
    ASSERT_FALSE(SenderLibraryFile::write(horizontal() + QStringLiteral("/山田"), kSender).has_value());
    test::NoticeLog notices(document);
    EXPECT_TRUE(library.recall(horizontal(), QStringLiteral("山田")));
    EXPECT_EQ(senderInputs(), kSender);
    // Exactly one notice means recall fills all six lines in a single edit instead of raising one
    // notice per line.
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.naming(AddressDocument::SheetPrepared), 1);
    // The notice names every sender line except index 4, which was empty before and after the
    // recall, so only lines whose text changes are named.
    EXPECT_EQ(notices.named(AddressDocument::SenderLines),
              AddressDocument::Changes(AddressDocument::SenderLines) & ~AddressDocument::Changes(AddressDocument::senderLine(4)))
        << "the empty fifth line was empty already";
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(SenderLibraryTest, RecallOfANameWithoutAFileSaysSoAndChangesNothing)
{
    typeSender(kSender);
    // Files that exist, but not as entries of the folder.
    test::WriteFileBytes(m_root.filePath(QStringLiteral("Pimb_Data/other")), "\r\n\r\nX\r\n");
    for (const QString& name : {QStringLiteral("鈴木"), QStringLiteral("../other"), QStringLiteral(".."),
                                QStringLiteral(".")}) {
        // Cleared each round so that each name's single warning is checked on its own.
        prompter.clear();
        EXPECT_FALSE(library.recall(horizontal(), name)) << name.toStdString();
        ASSERT_EQ(prompter.questions().size(), 1) << name.toStdString();
        const auto& message = prompter.questions()[0];
        EXPECT_EQ(message.title, QStringLiteral("開く"));
        EXPECT_EQ(message.text, QStringLiteral("ファイルがありません"));
        EXPECT_EQ(message.icon, Prompter::Icon::Warning);
        EXPECT_EQ(message.buttons, Prompter::Buttons::Ok);
        EXPECT_EQ(senderInputs(), kSender);
    }
}

TEST_F(SenderLibraryTest, ASenderThatCannotBeReadIsReportedByNameAndChangesNothing)
{
    typeSender(kSender);
    const QString inPlace = horizontal() + QStringLiteral("/山田");
    // A folder in the entry's place makes the entry exist but fail to read. That gives the
    // read-error message naming the full path instead of the missing-file warning.
    ASSERT_TRUE(QDir().mkpath(inPlace));
    EXPECT_FALSE(library.recall(horizontal(), QStringLiteral("山田")));
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].title, AddressDocument::kCaption);
    EXPECT_TRUE(prompter.questions()[0].text.startsWith(QStringLiteral("差出人ファイル「%1」を読み込めませんでした。").arg(inPlace)))
        << prompter.questions()[0].text.toStdString();
    EXPECT_EQ(senderInputs(), kSender);
}

TEST_F(SenderLibraryTest, DeleteWithoutAChosenEntryAsksToChooseOneEvenForAValidName)
{
    const QString file = horizontal() + QStringLiteral("/山田");
    test::WriteFileBytes(file, "x");
    // The third argument says whether an entry was chosen. Without one, even an existing file gets
    // the choose-first hint and is kept.
    EXPECT_FALSE(library.remove(horizontal(), QStringLiteral("山田"), false));
    ASSERT_EQ(prompter.questions().size(), 1);
    const auto& message = prompter.questions()[0];
    EXPECT_EQ(message.title, QStringLiteral("Quenby[Vorliskアプリ]"));
    EXPECT_EQ(message.text, QStringLiteral("削除するファイルを選択してから[削除]をクリックして下さい"));
    EXPECT_EQ(message.icon, Prompter::Icon::None);
    EXPECT_EQ(message.buttons, Prompter::Buttons::Ok);
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(SenderLibraryTest, DeleteAsksAndRemovesOnlyOnYes)
{
    const QString file = horizontal() + QStringLiteral("/山田");
    test::WriteFileBytes(file, "x");
    // Answering No keeps the file; the question names the entry as it was given.
    prompter.queueAnswer(Answer::No);
    EXPECT_FALSE(library.remove(horizontal(), QStringLiteral("山田"), true));
    ASSERT_EQ(prompter.questions().size(), 1);
    const auto& question = prompter.questions()[0];
    EXPECT_EQ(question.title, QStringLiteral("削除"));
    EXPECT_EQ(question.text, QStringLiteral("山田 を削除しますか？"));
    EXPECT_EQ(question.icon, Prompter::Icon::Warning);
    EXPECT_EQ(question.buttons, Prompter::Buttons::YesNo);
    EXPECT_TRUE(QFileInfo::exists(file));

    prompter.queueAnswer(Answer::Yes);
    EXPECT_TRUE(library.remove(horizontal(), QStringLiteral("山田"), true));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(SenderLibraryTest, DeleteOfANameWithoutAFileOrOutsideTheFolderDoesNothingSilently)
{
    const QString outside = m_root.filePath(QStringLiteral("Pimb_Data/other"));
    test::WriteFileBytes(outside, "x");
    // A missing entry, names reaching outside the folder and an empty name all return false
    // without asking anything.
    for (const QString& name : {QStringLiteral("鈴木"), QStringLiteral("../other"), QStringLiteral(".."), QString()})
        EXPECT_FALSE(library.remove(horizontal(), name, true)) << name.toStdString();
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside));
    // The ".." case must not remove the folder's parent, and the library folder itself must also
    // survive.
    EXPECT_TRUE(QFileInfo(horizontal()).isDir());
}

TEST_F(SenderLibraryTest, TheListHoldsTheFolderFilesInNameOrderWithoutFoldersOrUnfinishedWrites)
{
    for (const char* name : {"山田", "Beta", "alpha", ".隠し"})
        test::WriteFileBytes(horizontal() + QLatin1Char('/') + QString::fromUtf8(name), "x");
    // Shaped like an unfinished write. It is left out of the list even though ".隠し", which also
    // starts with a dot, is listed.
    test::WriteFileBytes(horizontal() + QStringLiteral("/.山田.a1b2c3.tmp"), "half");
    ASSERT_TRUE(QDir().mkpath(horizontal() + QStringLiteral("/sub")));
    // Files only, with no subfolder. The expected order puts the dot name first and "Beta" before
    // "alpha", which is case-sensitive, with the kanji name last.
    EXPECT_EQ(SenderLibrary::entries(horizontal()),
              (QStringList{QStringLiteral(".隠し"), QStringLiteral("Beta"), QStringLiteral("alpha"), QStringLiteral("山田")}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(SenderLibrary::entries(m_root.filePath(QStringLiteral("none"))).isEmpty());
}

TEST_F(SenderLibraryTest, AFullDiskIsReportedByTheFilesNameAndKeepsTheOldFile)
{
    QUENBY_FULL_TMPFS(fs);
    const QString folder = fs.filePath(QStringLiteral("Quenby_差出人横"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/山田");
    ASSERT_FALSE(SenderLibraryFile::write(file, kSender).has_value());
    const QByteArray old = test::FileBytes(file);
    // The old entry is written before the filesystem is filled, so only the new save runs out of
    // room.
    ASSERT_TRUE(fs.fill());

    // The second line is 2000 characters longer, so the new content needs more space than the old.
    typeSender({QStringLiteral("150-0001"), QStringLiteral("東京都渋谷区神宮前") + QString(2000, QChar(u'一'))});
    // Yes to the overwrite question, so the write itself is attempted. The questions then hold
    // that question followed by the failure report.
    prompter.queueAnswer(Answer::Yes);
    EXPECT_EQ(library.save(folder, QStringLiteral("山田")), SenderLibrary::SaveResult::Failed);
    ASSERT_EQ(prompter.questions().size(), 2);
    const auto& report = prompter.questions()[1];
    EXPECT_EQ(report.title, AddressDocument::kCaption);
    EXPECT_EQ(report.icon, Prompter::Icon::Critical);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("差出人ファイル「%1」を保存できませんでした。").arg(file)))
        << report.text.toStdString();
    // The old file keeps its exact bytes, so a failed save does not damage it in place.
    EXPECT_EQ(test::FileBytes(file), old);
    EXPECT_EQ(senderInputs()[0], QStringLiteral("150-0001")) << "the inputs stay as typed";
}

// The folder made read-only while it lives: by a read-only bind mount of it for root, who writes
// into any folder whatever its mode, by its mode for anyone else.
class ReadOnlyFolder {
public:
    // Keeps the encoded path because the mount calls take a native byte string.
    explicit ReadOnlyFolder(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        // Not root: removes write permission from the folder, keeping owner read and execute so
        // the file inside stays readable.
        if (::geteuid() != 0) {
            m_ok = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        // Root: bind-mounts the folder onto itself, then remounts that bind read-only. On Linux
        // the read-only flag is ignored when the bind mount is first made, so two calls are
        // needed.
        if (::mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr) != 0)
            return;
        // Set before the remount so the destructor unmounts even if the remount fails.
        m_mounted = true;
        m_ok = ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder()
    {
        // MNT_DETACH unmounts even if the mount is still in use.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
        else
            QFile::setPermissions(QFile::decodeName(m_folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool ok() const { return m_ok; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    bool m_ok = false;
};

TEST_F(SenderLibraryTest, AReadOnlyFolderIsReportedByTheFilesNameAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Quenby_差出人横"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/山田");
    ASSERT_FALSE(SenderLibraryFile::write(file, kSender).has_value());
    const QByteArray old = test::FileBytes(file);
    // Declared after dir, so it is undone before dir removes the folder.
    const ReadOnlyFolder readOnly(folder);
    // strerror(errno) reports the last system error to help explain a setup failure.
    ASSERT_TRUE(readOnly.ok()) << std::strerror(errno);

    typeSender({QStringLiteral("150-0001")});
    prompter.queueAnswer(Answer::Yes);
    EXPECT_EQ(library.save(folder, QStringLiteral("山田")), SenderLibrary::SaveResult::Failed);
    ASSERT_EQ(prompter.questions().size(), 2);
    EXPECT_TRUE(prompter.questions()[1].text.startsWith(QStringLiteral("差出人ファイル「%1」を保存できませんでした。").arg(file)))
        << prompter.questions()[1].text.toStdString();
    EXPECT_EQ(test::FileBytes(file), old);
    // Only the old file remains, so the failed save leaves no temporary file in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("山田")});
}

}  // namespace
}  // namespace quenby
