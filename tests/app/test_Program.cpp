#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "document/SenderFile.h"

namespace {

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

Finished run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

const QString kBuiltProgram = QStringLiteral(QUENBY_BINARY_DIR "/Quenby/quenby");

TEST(Program, HelpAndVersionPrintAndEndWithoutAWindow)
{
    const Finished help = run(kBuiltProgram, {QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--render"))) << help.out.toStdString();
    const Finished version = run(kBuiltProgram, {QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Quenby 23.00\n"));
}

// The four programs of the suite explain their command lines in the one language of their
// windows.
TEST(Program, EveryProgramOfTheSuiteHelpsInJapanese)
{
    for (const char* name : {"quenby", "pimbr.exe", "talr.exe", "kordo.exe"}) {
        const QString program = QStringLiteral(QUENBY_BINARY_DIR "/Quenby/") + QLatin1String(name);
        const Finished help = run(program, {QStringLiteral("--help")});
        EXPECT_EQ(help.exitCode, 0) << name;
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("使い方: ") + QLatin1String(name))) << help.out.toStdString();
        EXPECT_FALSE(help.out.contains(QStringLiteral("usage"), Qt::CaseInsensitive)) << help.out.toStdString();
        const Finished wrong = run(program, {QStringLiteral("--colour")});
        EXPECT_EQ(wrong.exitCode, 2) << name;
        EXPECT_TRUE(wrong.err.contains(QStringLiteral("不明なオプションです: --colour"))) << wrong.err.toStdString();
    }
}

TEST(Program, ACommandLineErrorIsOneLineSaidOnce)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--render")}, QStringList{QStringLiteral("--colour")},
                                         QStringList{QStringLiteral("--help"), QStringLiteral("x")}}) {
        const Finished r = run(kBuiltProgram, arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Installed under a prefix, the program sits in a folder named Quenby with a link in bin/, so
// its data folder is named Quenby whichever way it is started.
TEST(Program, InstalledProgramKeepsItsDataInAFolderNamedQuenby)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const Finished install = run(QStringLiteral(QUENBY_CMAKE),
                            {QStringLiteral("--install"), QStringLiteral(QUENBY_BINARY_DIR), QStringLiteral("--prefix"), prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.err.toStdString();
    const QString link = prefix.filePath(QStringLiteral("bin/quenby"));
    ASSERT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(QFileInfo(link).canonicalFilePath()).dir().dirName(), QStringLiteral("Quenby"));
    EXPECT_TRUE(QFileInfo::exists(prefix.filePath(QStringLiteral("share/applications/quenby.desktop"))));
    // The address book has its command and menu entry too, and both links are in the install
    // manifest, so an uninstall by the manifest leaves nothing behind.
    const QString addressBook = prefix.filePath(QStringLiteral("bin/pimbrel"));
    ASSERT_TRUE(QFileInfo(addressBook).isSymLink());
    EXPECT_EQ(QFileInfo(QFileInfo(addressBook).canonicalFilePath()).fileName(), QStringLiteral("pimbr.exe"));
    EXPECT_TRUE(QFileInfo::exists(prefix.filePath(QStringLiteral("share/applications/pimbrel.desktop"))));
    EXPECT_TRUE(QFileInfo::exists(prefix.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/pimbrel.svg"))));
    QFile manifest(QStringLiteral(QUENBY_BINARY_DIR "/install_manifest.txt"));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const QStringList installed = QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'));
    EXPECT_TRUE(installed.contains(link)) << link.toStdString();
    EXPECT_TRUE(installed.contains(addressBook)) << addressBook.toStdString();
    // The help page sits beside the program, where the help command looks for it, with every
    // picture it shows.
    const QDir programFolder = QFileInfo(QFileInfo(link).canonicalFilePath()).dir();
    // The stamp-text tool sits beside it, where the stamp button looks for it.
    EXPECT_TRUE(QFileInfo(programFolder.filePath(QStringLiteral("kordo.exe"))).isExecutable());
    QFile help(programFolder.filePath(QStringLiteral("quen.htm")));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    for (auto it = picture.globalMatch(page); it.hasNext(); ++pictures) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(programFolder.exists(name)) << name.toStdString();
    }
    EXPECT_GT(pictures, 0);
    // The postal-code search beside it, with its index when the build had the data.
    EXPECT_TRUE(QFileInfo(programFolder.filePath(QStringLiteral("talr.exe"))).isExecutable());
    EXPECT_EQ(programFolder.exists(QStringLiteral("talr.idx")), QFileInfo::exists(QStringLiteral(QUENBY_BINARY_DIR "/Quenby/talr.idx")));
    EXPECT_TRUE(QFileInfo::exists(prefix.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/quenby.svg"))));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), prefix.filePath(QStringLiteral("data")));
    const Finished render = run(link, {QStringLiteral("--render"), prefix.filePath(QStringLiteral("page.jsonl"))}, environment);
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
    EXPECT_TRUE(QFileInfo(prefix.filePath(QStringLiteral("data/Quenby"))).isDir());
}

// Under a Japanese locale the desktop names the IPA faces in Japanese ("IPA明朝"); the standard
// face is still found under that name and the text is set in it.
TEST(Program, UnderAJapaneseLocaleTheStandardFaceIsIPAMincho)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("data/Quenby"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_FALSE(quenby::SenderFile::write(quenby::SenderFile::path(folder, 1), {QString(), QStringLiteral("大阪市北区")}).has_value());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    const QString page = dir.filePath(QStringLiteral("page.jsonl"));
    const Finished render = run(kBuiltProgram, {QStringLiteral("--render"), page}, environment);
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray lines = file.readAll();
    EXPECT_TRUE(lines.contains("\"face\": \"IPA明朝\"")) << lines.toStdString();
}

}  // namespace
