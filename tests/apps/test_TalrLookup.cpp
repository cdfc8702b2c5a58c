/*
 * Runs the built talr.exe as a child process in lookup mode and checks its exit code, standard
 * output and standard error. SetUp builds talr.idx from the postal fixture in a temporary folder.
 * run() points QUENBY_POSTAL_INDEX at whichever index a test names and reads both output streams
 * as UTF-8. The tests cover matches and misses, a missing or damaged index, and help, version and
 * bad arguments.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "postal/PostalFixture.h"
#include "postal/PostalIndexBuilder.h"
#include "postal/PostalSources.h"
#include "support/FileBytes.h"

namespace quenby {
namespace {

const QString kTalr = QStringLiteral(QUENBY_BINARY_DIR "/Quenby/talr.exe");

// exitCode stays -1 when the process crashed or was killed, so it can never pass for the 0, 1 or 2
// the tests expect.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

class TalrLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        postal::PostalIndexBuilder builder;
        ASSERT_FALSE(postal::AddJpostalJson(test::JpostalFixture(), builder));
        test::WriteFileBytes(indexPath(), builder.build());
    }
    QString indexPath() const { return m_dir.filePath(QStringLiteral("talr.idx")); }

    Outcome run(const QStringList& arguments, const QString& index)
    {
        QProcess process;
        // The system environment is copied so the child keeps everything else it needs; only the
        // index variable is replaced.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUENBY_POSTAL_INDEX"), index);
        process.setProcessEnvironment(environment);
        process.start(kTalr, arguments);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a void function; a
        // timeout is recorded and whatever output arrived is still returned.
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir m_dir;
};

TEST_F(TalrLookupTest, PrintsOneLinePerEntryOrExitsWithOneWhenNothingMatches)
{
    struct Case {
        const char* query;
        int exitCode;
        const char* out;
    };
    // A hit prints one line per entry: the code, a tab and the address, plus a further tab and
    // text when the entry has more. One code can give several lines, as 498-0001 does. Full-width
    // digits with no dash still find 100-0001, and a hiragana reading finds its town. A miss
    // prints nothing and exits with 1.
    const Case cases[] = {
        {"498-0001", 0, "498-0001\t愛知県弥富市稲元\n498-0001\t愛知県弥富市狐地\n"},
        {"１０００００１", 0, "100-0001\t東京都千代田区千代田\n"},
        {"1008370", 0, "100-8370\t東京都千代田区大手町\t２丁目６番４号 古河機械金属　株式会社\n"},
        {"きつねち", 0, "498-0001\t愛知県弥富市狐地\n"},
        {"1234567", 1, ""},
        {"どこにもない町", 1, ""},
    };
    for (const Case& c : cases) {
        const Outcome r = run({QStringLiteral("--lookup"), QString::fromUtf8(c.query)}, indexPath());
        EXPECT_EQ(r.exitCode, c.exitCode) << c.query;
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.query;
        // Standard error stays empty even when nothing matches, so a miss is not reported as an
        // error.
        EXPECT_EQ(r.err, QString()) << c.query;
    }
}

TEST_F(TalrLookupTest, AMissingOrDamagedIndexIsOneLineAndExitTwo)
{
    // The explicit length 15 keeps the embedded zero bytes, which the char-pointer constructor
    // alone would cut off at the first one.
    test::WriteFileBytes(m_dir.filePath(QStringLiteral("damaged.idx")), QByteArray("QBPI\x01\0\0\0garbage", 15));
    for (const QString& index : {m_dir.filePath(QStringLiteral("missing.idx")), m_dir.filePath(QStringLiteral("damaged.idx"))}) {
        const Outcome r = run({QStringLiteral("--lookup"), QStringLiteral("1000001")}, index);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, QString());
        // Either failure gives exactly one line on standard error, naming the index path, and
        // nothing on standard output.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(index)) << r.err.toStdString();
    }
}

TEST_F(TalrLookupTest, HelpVersionAndCommandLineErrors)
{
    const Outcome help = run({QStringLiteral("--help")}, indexPath());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--lookup TEXT")));
    const Outcome version = run({QStringLiteral("--version")}, indexPath());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("talr.exe 23.00\n")));
    EXPECT_TRUE(version.out.contains(QStringLiteral("2025-09-30"))) << version.out.toStdString();
    // --lookup without its text is a command-line error with the same exit code 2 as an unknown
    // option.
    EXPECT_EQ(run({QStringLiteral("--lookup")}, indexPath()).exitCode, 2);
    EXPECT_EQ(run({QStringLiteral("--frobnicate")}, indexPath()).exitCode, 2);
}

}  // namespace
}  // namespace quenby
