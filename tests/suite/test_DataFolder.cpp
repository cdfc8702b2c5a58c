/*
 * Checks how the program finds its data folder and the suite's shared root from an Environment
 * that lists its folders. The data folder takes the last name of the program folder, or the
 * program name when the program sits in the root. It is made inside the application data folder,
 * found again on later starts, and reported with its path if it cannot be made. The shared root is
 * the folder named on the first line of a CP932 zrpath.txt in the drive root, when that folder
 * exists; otherwise it is the drive root. Environment::fromSystem takes the drive root from an
 * absolute XDG_DATA_HOME, or else from ~/.local/share.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Cp932.h"
#include "suite/DataFolder.h"

namespace quenby {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    // The app data folder and the drive root are the fixture's two temporary folders. The drive
    // root gets a trailing slash to match the form of the expected shared roots.
    Environment environment(const QString& programFolder = QStringLiteral("/opt/Tool")) const
    {
        Environment env;
        env.programFolder = programFolder;
        env.programName = QStringLiteral("quenby");
        env.appDataFolder = m_appData.path();
        env.driveRoot = m_drive.path() + QLatin1Char('/');
        return env;
    }
    // Inside this void helper, a failing ASSERT returns only from the helper, not from the test
    // that called it.
    void writeZrpath(const QByteArray& bytes) const
    {
        QFile file(m_drive.filePath(QStringLiteral("zrpath.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir m_appData;
    QTemporaryDir m_drive;
};

TEST_F(DataFolderTest, IsTheProgramFolderNameInsideTheApplicationDataFolder)
{
    const QString expected = m_appData.filePath(QStringLiteral("Tool"));
    // The folder does not exist yet, so the first determine() must create it.
    ASSERT_FALSE(QFileInfo::exists(expected));

    const DataFolder::Result created = DataFolder::determine(environment());
    EXPECT_TRUE(created.ok()) << (created.error ? created.error->message().toStdString() : std::string());
    EXPECT_EQ(created.path, expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());

    // Found again on the next start, with whatever it holds.
    QFile kept(expected + QStringLiteral("/quen.ini"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    const DataFolder::Result again = DataFolder::determine(environment());
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.path, expected);
    // The file made between the two calls is still there, so finding the folder again leaves its
    // contents alone.
    EXPECT_TRUE(kept.exists());
}

TEST_F(DataFolderTest, ProgramDirectlyInTheRootUsesItsOwnName)
{
    const DataFolder::Result result = DataFolder::determine(environment(QStringLiteral("/")));
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.path, m_appData.filePath(QStringLiteral("quenby")));
}

TEST_F(DataFolderTest, FolderThatCannotBeMadeIsReportedWithItsName)
{
    // A plain file at the folder's path keeps the directory from being made.
    QFile inTheWay(m_appData.filePath(QStringLiteral("Tool")));
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    const DataFolder::Result blocked = DataFolder::determine(environment());
    EXPECT_FALSE(blocked.ok());
    ASSERT_TRUE(blocked.error.has_value());
    EXPECT_TRUE(blocked.error->message().contains(inTheWay.fileName())) << blocked.error->message().toStdString();

    Environment nowhere = environment();
    // With no application data folder there is nowhere to make the data folder, so determine()
    // fails.
    nowhere.appDataFolder.clear();
    EXPECT_FALSE(DataFolder::determine(nowhere).ok());
}

TEST_F(DataFolderTest, SuiteRoot)
{
    const QString shared = m_drive.filePath(QStringLiteral("共有データ"));
    ASSERT_TRUE(QDir().mkpath(shared));
    const QByteArray sharedLine = EncodeCp932(shared, Unmappable::Question);
    const QString driveRoot = environment().driveRoot;

    struct Case {
        const char* name;
        std::optional<QByteArray> zrpath;  // nothing: no zrpath.txt at all
        QString expected;
    };
    // The first line names the folder whether it ends in CR LF, LF or nothing, and a trailing
    // slash is accepted. The result is given with one trailing slash. A missing folder, a trailing
    // blank, an empty file or first line, bytes that are not valid CP932, and ten megabytes of
    // line ends all fall back to the drive root.
    const Case cases[] = {
        {"no zrpath.txt", std::nullopt, driveRoot},
        {"names an existing folder", sharedLine + "\r\nsecond line\r\n", shared + "/"},
        {"first line without a line end", sharedLine, shared + "/"},
        {"written with LF line ends", sharedLine + "\nsecond line\n", shared + "/"},
        {"named with its trailing slash", sharedLine + "/\r\n", shared + "/"},
        {"names a missing folder", sharedLine + "/missing\r\n", driveRoot},
        {"taken without trimming", sharedLine + " \r\n", driveRoot},
        {"empty file", QByteArray(), driveRoot},
        {"empty first line", "\r\n" + sharedLine + "\r\n", driveRoot},
        {"invalid CP932", "\x81\xFF\r\n", driveRoot},
        {"ten megabytes of line ends", QByteArray(10 * 1024 * 1024, '\r'), driveRoot},
    };
    for (const Case& c : cases) {
        // The file is removed before each case, so a case without zrpath.txt really has none.
        QFile::remove(m_drive.filePath(QStringLiteral("zrpath.txt")));
        if (c.zrpath)
            writeZrpath(*c.zrpath);
        EXPECT_EQ(DataFolder::determineSuiteRoot(environment()), c.expected) << c.name;
    }

    QFile::remove(m_drive.filePath(QStringLiteral("zrpath.txt")));
    // A directory named zrpath.txt cannot be read as a file, so the drive root is used.
    ASSERT_TRUE(QDir().mkdir(m_drive.filePath(QStringLiteral("zrpath.txt"))));
    EXPECT_EQ(DataFolder::determineSuiteRoot(environment()), driveRoot) << "a folder named zrpath.txt";
}

// The suite's shared tree is the user's data home, wherever the program is installed, so the
// address book and the sender library work for a program under /usr too.
TEST(Environment, TheSharedRootIsTheDataHome)
{
    // XDG_DATA_HOME is saved here and restored, or unset, after the loop, so later tests see it as
    // it was.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QTemporaryDir home;
    struct Case {
        QByteArray xdgDataHome;
        QString expected;
    };
    // An absolute path is used with exactly one trailing slash, whether or not it had one. An
    // empty or relative value falls back to ~/.local/share.
    const Case cases[] = {
        {home.path().toUtf8(), home.path() + QLatin1Char('/')},
        {home.path().toUtf8() + "/", home.path() + QLatin1Char('/')},
        {QByteArray(), QDir::homePath() + QStringLiteral("/.local/share/")},
        {"relative/data", QDir::homePath() + QStringLiteral("/.local/share/")},
    };
    for (const Case& c : cases) {
        qputenv("XDG_DATA_HOME", c.xdgDataHome);
        const Environment environment = Environment::fromSystem({QStringLiteral("quenby")});
        EXPECT_EQ(environment.driveRoot, c.expected) << c.xdgDataHome.toStdString();
        // The drive root is always the app data folder plus a slash, so both name the same data
        // home.
        EXPECT_EQ(environment.driveRoot, environment.appDataFolder + QLatin1Char('/'));
    }
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace quenby
