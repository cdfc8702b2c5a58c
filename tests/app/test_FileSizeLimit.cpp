// Under a file-size limit ("ulimit -f") a write past it fails like one to a full disk: the
// program says which file it could not write, keeps the old one and leaves no temporary file,
// instead of being killed by SIGXFSZ.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "companions/CompanionCommands.h"
#include "suite/SendFile.h"
#include "suite/StampToolFiles.h"
#include "document/AddressDocument.h"
#include "document/SenderFile.h"
#include "document/SettingsFile.h"
#include "platform/text/PangoTextEngine.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompter.h"

namespace quenby {
namespace {

constexpr rlim_t kLimit = 64;  // bytes; every file below is longer
const QByteArray kOld = QByteArray("the previous file\r\n").repeated(3);

QString TooLarge()
{
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(FileSizeLimit, TheProgramRenderingPastTheLimitSaysSoAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A saved sender, so that every format has text to write.
    const QString folder = dir.filePath(QStringLiteral("data/Quenby"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_FALSE(SenderFile::write(SenderFile::path(folder, 1), {QString(), QStringLiteral("大阪市北区")}).has_value());
    for (const char* name : {"page.png", "page.pdf", "page.jsonl"}) {
        const QString page = dir.filePath(QString::fromUtf8(name));
        test::WriteFileBytes(page, kOld);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        program.setProcessEnvironment(environment);
        // As the shell starts it after "ulimit -f": the limit, and SIGXFSZ at its default.
        program.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = kLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        program.start(QStringLiteral(QUENBY_BINARY_DIR "/Quenby/quenby"), {QStringLiteral("--render"), page});
        ASSERT_TRUE(program.waitForFinished(60000)) << name;
        const QString err = QString::fromUtf8(program.readAllStandardError());
        ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << name << ": killed";
        EXPECT_EQ(program.exitCode(), 1) << name;
        EXPECT_TRUE(err.contains(page) && err.contains(TooLarge())) << err.toStdString();
        EXPECT_EQ(test::FileBytes(page), kOld) << name;
        static const QRegularExpression expected(QStringLiteral("^(data|page\\.(png|pdf|jsonl))$"));
        for (const QString& entry : Entries(dir.path()))
            EXPECT_TRUE(expected.match(entry).hasMatch()) << name << ": " << entry.toStdString() << " left";
    }
}

// Each of the program's own files written as under "ulimit -f".
class WritersUnderFileSizeLimit : public ::testing::Test {
protected:
    WritersUnderFileSizeLimit() : document(engine, prompter) {}

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        environment.programFolder = programFolder();
        environment.programName = QStringLiteral("quenby");
        for (const QString& companion : {CompanionCommands::kAddressBook, CompanionCommands::kStampTool})
            test::WriteFileBytes(programFolder() + QLatin1Char('/') + companion, "#!/bin/sh\n");
        document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
        document.setDataFolder(dataFolder());
        document.setText1(1, QStringLiteral("東京都千代田区千代田1-1"));
        document.setText1(4, QStringLiteral("山田太郎"));
        document.setText2(1, QStringLiteral("大阪府大阪市北区梅田1-1"));
        document.setText2(4, QStringLiteral("鈴木花子"));
    }
    QString programFolder() const { return dir.filePath(QStringLiteral("Quenby")); }
    QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }
    QString dataFile(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }

    // What the child was told, one message a line, and how many programs it started.
    QByteArray said(const std::optional<Error>& error) const
    {
        QStringList messages{QStringLiteral("started: %1").arg(launcher.starts().size())};
        for (const auto& question : prompter.questions())
            messages << question.text;
        if (error)
            messages << error->message();
        return messages.join(QLatin1Char('\n')).toUtf8();
    }

    QTemporaryDir dir;
    Environment environment;
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    RecordingLauncher launcher;
    AddressDocument document;
};

TEST_F(WritersUnderFileSizeLimit, EveryFileFailsWithItsNameAndTheOldOneStays)
{
    const QString settings = SettingsFile::path(dataFolder());
    const QString sender = SenderFile::path(dataFolder(), 1);
    const QString sendFile = dataFile(SendFile::kFileName);
    const QString stampSettings = dataFile(StampToolFiles::kSettingsName);
    const struct {
        const char* what;
        QStringList files;        // written, each of them failing
        QStringList oldFiles;     // there before, with kOld
        std::function<std::optional<Error>()> write;
    } cases[] = {
        {"closing the window", {settings, sender}, {settings, sender},
         [&] { document.saveAtClosing(); return std::optional<Error>(); }},
        {"the address book's send file", {sendFile}, {sendFile},
         [&] { return CompanionCommands(environment, document, launcher, prompter).addressBook(); }},
        {"the stamp tool's first settings", {stampSettings}, {},
         [&] { return CompanionCommands(environment, document, launcher, prompter).stampTool(); }},
    };
    for (const auto& c : cases) {
        for (const QString& old : c.oldFiles)
            test::WriteFileBytes(old, kOld);
        const QStringList before = Entries(dataFolder());
        prompter.clear();
        QString output;
        {
            // In this process, not a forked child: a child forked from a process with threads
            // can hang for good in malloc (seen under AddressSanitizer).
            const test::FileSizeLimit limit(kLimit, test::FileSizeLimit::Signal::AsAtStart);
            ASSERT_TRUE(limit.active());
            output = QString::fromUtf8(said(c.write()));
        }
        for (const QString& file : c.files)
            EXPECT_TRUE(output.contains(file)) << c.what << ": " << output.toStdString();
        EXPECT_EQ(output.count(TooLarge()), c.files.size()) << c.what << ": " << output.toStdString();
        for (const QString& old : c.oldFiles)
            EXPECT_EQ(test::FileBytes(old), kOld) << c.what;
        EXPECT_EQ(Entries(dataFolder()), before) << c.what;
        EXPECT_TRUE(output.startsWith(QStringLiteral("started: 0\n"))) << c.what << ": " << output.toStdString();
    }
}

}  // namespace
}  // namespace quenby
