/*
 * Runs the built program as a child process with "zapp5 --print FILE" and checks the ways such a
 * run ends before any printing. Each run gets its own XDG_DATA_HOME inside a QTemporaryDir, and
 * CUPS_SERVER names a socket where nothing listens. The first test writes the hand-over pieces one
 * at a time through test::GroupFiles. It expects exit code 1, a single stderr line starting
 * "quenby: " that names the first missing piece, empty stdout and no output file. The second test
 * passes option mixes the program refuses and expects exit code 2 with one line of error.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "support/GroupFiles.h"

namespace quenby {
namespace {

using BatchSource = HandOverFile::BatchSource;

// "quenby zapp5 --print FILE.pdf" as a process, on a data home of the test's own. Every cause
// here stops the run before a printer is asked, so no print server is needed.
class HeadlessBatchPrintTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString dataHome() const { return dir.filePath(QStringLiteral("data")); }
    QString outFile() const { return dir.filePath(QStringLiteral("group.pdf")); }

    struct Finished {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // Waiting is limited to 60 s; a timeout is recorded with EXPECT rather than ASSERT, so run
    // still returns whatever code and output the process has.
    Finished run(const QStringList& arguments)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        // No server at all: a run that reached the printer would fail differently.
        environment.insert(QStringLiteral("CUPS_SERVER"), dir.filePath(QStringLiteral("no-server.sock")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUENBY_BINARY_DIR "/Quenby/quenby"), arguments);
        EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not end";
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    QTemporaryDir dir;
    // files is built from dataHome(), which reads dir; dir is declared first, so C++ member
    // initialisation order makes it ready by then.
    test::GroupFiles files{dataHome() + QStringLiteral("/Quenby"), dataHome() + QLatin1Char('/')};
};

TEST_F(HeadlessBatchPrintTest, AMissingHandOverPartEndsWithOneLineNamingIt)
{
    // Each case pairs a setup with a text the error line must contain.
    const struct {
        const char* what;
        std::function<void(const test::GroupFiles&)> prepare;
        QString named;
    } cases[] = {
        {"no version marker", [](const test::GroupFiles&) {}, QStringLiteral("pimb23L.ini")},
        {"no hand-over file", [](const test::GroupFiles& f) { f.writeMarker(); }, QStringLiteral("pimb5.sys")},
        {"no group folder",
         [](const test::GroupFiles& f) {
             f.writeMarker();
             f.handOver(BatchSource::GroupInFolderOrder);
         },
         QStringLiteral("Pimb_Data/Gro7")},
        {"an empty group",
         [](const test::GroupFiles& f) {
             f.writeMarker();
             f.handOver(BatchSource::GroupInListOrder);
             f.makeGroupFolder();
         },
         QStringLiteral("このグループには登録がありません")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The data home is wiped before every case, so each prepare must write again every piece
        // the earlier cases had.
        ASSERT_TRUE(QDir(dataHome()).removeRecursively());
        c.prepare(files);
        // outFile() is never created beforehand, so the existence check below proves the run wrote
        // nothing.
        const Finished r = run({QStringLiteral("zapp5"), QStringLiteral("--print"), outFile()});
        EXPECT_EQ(r.exitCode, 1);
        // Exactly one newline means the error is one line.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quenby: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.named)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(outFile()));
    }
}

TEST_F(HeadlessBatchPrintTest, AnOptionMixTheProgramDoesNotTakeIsACommandLineError)
{
    // A complete five-name group is in place, so any failure comes from the option mix and not
    // from missing hand-over files.
    files.groupOf(test::kFiveNames);
    for (const QStringList& arguments :
         {QStringList{"zapp5", "--print", "group.png"}, QStringList{"zapp5", "--print", "a.pdf", "b.pdf"},
          QStringList{"zapp5", "--render", "page.png"}, QStringList{"ZAPP5", "--print"},
          QStringList{"zapp5", "x.pdf", "--print"}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const Finished r = run(arguments);
        // Code 2 sets a command-line error apart from the exit code 1 that the missing-file cases
        // give.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

}  // namespace
}  // namespace quenby
