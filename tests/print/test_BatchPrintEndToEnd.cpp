#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/WholeFile.h"
#include "postal/PostalIndexBuilder.h"
#include "support/GroupFiles.h"
#include "support/PdfTools.h"
#include "support/PrivateCups.h"

namespace quenby {
namespace {

using BatchSource = HandOverFile::BatchSource;
using test::kFiveNames;
using test::PrivateCups;

// The address book's hand-over printed by "quenby zapp5 --print [FILE.pdf]" as a process, on a
// CUPS server of the test's own whose cups-pdf queue writes what a printer would print.
class BatchPrintEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString reason = PrivateCups::missingReason(); !reason.isEmpty())
            GTEST_SKIP() << qPrintable(reason);
        ASSERT_TRUE(dir.isValid());
        const QString error = cups.start();
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }

    QString dataHome() const { return dir.filePath(QStringLiteral("data")); }

    struct Finished {
        int exitCode = -1;
        QString err;
    };

    Finished printHandOver(const QString& file = QString(), const QStringList& options = {})
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        environment.insert(QStringLiteral("QUENBY_POSTAL_INDEX"), postalIndex);
        program.setProcessEnvironment(environment);
        QStringList arguments = QStringList{QStringLiteral("zapp5"), QStringLiteral("--print")} + options;
        if (!file.isEmpty())
            arguments << file;
        program.start(QStringLiteral(QUENBY_BINARY_DIR "/Quenby/quenby"), arguments);
        EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not end";
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
    }

    // The jobs the server knows, done or not.
    QStringList allJobs()
    {
        QString jobs;
        EXPECT_EQ(cups.runTool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}, &jobs),
                  QString());
        return jobs.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Which name each page of a PDF carries, "" for a page without one.
    static QStringList namesOnPages(const QString& pdf, const QStringList& names)
    {
        QStringList pages;
        for (int page = 1; page <= test::PdfPageCount(pdf); ++page) {
            const QString text = test::PdfPageText(pdf, page);
            QStringList found;
            for (const QString& name : names)
                if (text.contains(name))
                    found << name;
            pages << found.join(QLatin1Char('+'));
        }
        return pages;
    }

    QTemporaryDir dir;
    // None unless a test writes one: the postal checks are then left out.
    QString postalIndex = dir.filePath(QStringLiteral("none.idx"));
    PrivateCups cups;
    test::GroupFiles files{dataHome() + QStringLiteral("/Quenby"), dataHome() + QLatin1Char('/')};
};

TEST_F(BatchPrintEndToEndTest, AGroupGoesToThePrinterAsOneJobOfAPagePerEntry)
{
    files.groupOf(kFiveNames);
    const Finished r = printHandOver();
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList outputs = cups.waitForOutput(1);
    ASSERT_EQ(outputs.size(), 1) << qPrintable(cups.errorLogTail());
    EXPECT_EQ(allJobs().size(), 1) << allJobs().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(test::PdfPageCount(outputs.first()), 5);
}

TEST_F(BatchPrintEndToEndTest, AGroupIntoAFileHasEachEntryOnItsPageAndAProgressLine)
{
    files.groupOf(kFiveNames);
    const QString pdf = dir.filePath(QStringLiteral("group.pdf"));
    const Finished r = printHandOver(pdf);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(namesOnPages(pdf, kFiveNames), kFiveNames);
    EXPECT_TRUE(allJobs().isEmpty());
    // The progress on standard error, ending with the whole count.
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("quenby: 印刷中 5 / 5"));
    static const QRegularExpression progress(QStringLiteral("^quenby: 印刷中 [1-5] / 5$"));
    for (const QString& line : lines)
        EXPECT_TRUE(progress.match(line).hasMatch()) << line.toStdString();
}

TEST_F(BatchPrintEndToEndTest, AHandOverOfOneAddressPrintsThatAddress)
{
    files.writeMarker();
    files.handOver(BatchSource::OneAddress, QStringLiteral("渡辺花子"));
    // A group folder of the same number is not the hand-over's business.
    files.addEntry(QStringLiteral("■1"), kFiveNames[0]);
    const QString pdf = dir.filePath(QStringLiteral("one.pdf"));
    const Finished r = printHandOver(pdf);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(namesOnPages(pdf, {QStringLiteral("渡辺花子"), kFiveNames[0]}), QStringList{QStringLiteral("渡辺花子")});
}

// The address book deleted an entry after writing the list: the check names it, and the rest
// prints unless --strict holds the group back.
TEST_F(BatchPrintEndToEndTest, AnEntryMissingFromTheFolderIsSaidByTheCheckAndTheRestPrints)
{
    files.listGroupOf(kFiveNames.mid(0, 3));
    files.writeOrderList({QStringLiteral("■a"), QStringLiteral("■gone"), QStringLiteral("■c")});
    const QString pdf = dir.filePath(QStringLiteral("group.pdf"));
    const QString problem = QStringLiteral("quenby: 2 ■gone: 宛先ファイル「%1」を読み込めません。").arg(files.entryPath(QStringLiteral("■gone")));

    const Finished strict = printHandOver(pdf, {QStringLiteral("--strict")});
    EXPECT_EQ(strict.exitCode, 3) << strict.err.toStdString();
    EXPECT_TRUE(strict.err.split(QLatin1Char('\n')).contains(problem)) << strict.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    const Finished r = printHandOver(pdf);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.split(QLatin1Char('\n')).contains(problem)) << r.err.toStdString();
    // The list names every place of the group, so the entry it leaves out does not print.
    EXPECT_EQ(namesOnPages(pdf, kFiveNames), (QStringList{kFiveNames[0], kFiveNames[2]}));
    EXPECT_TRUE(allJobs().isEmpty());
}

// A group in list order handed over without its list prints every entry in folder order, and
// the progress counts the pages printed.
TEST_F(BatchPrintEndToEndTest, AGroupInListOrderWithoutItsListPrintsEveryEntryInFolderOrder)
{
    files.listGroupOf(kFiveNames.mid(0, 3));
    const QString pdf = dir.filePath(QStringLiteral("group.pdf"));
    const Finished r = printHandOver(pdf);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(namesOnPages(pdf, kFiveNames), kFiveNames.mid(0, 3));
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("quenby: 印刷中 3 / 3"));
}

// A group whose second entry has a code Japan Post does not know and whose third has no code of
// seven digits: each problem is a line on standard error, and the group prints all the same,
// unless --strict holds it back with exit code 3.
TEST_F(BatchPrintEndToEndTest, TheCheckSaysEachProblemAndStrictPrintsNothing)
{
    files.groupOf(kFiveNames);
    ASSERT_FALSE(test::GroupFiles::record(kFiveNames[1], QStringLiteral("9999999")).writeFile(files.entryPath(QStringLiteral("■2"))));
    ASSERT_FALSE(test::GroupFiles::record(kFiveNames[2], QStringLiteral("12-345")).writeFile(files.entryPath(QStringLiteral("■3"))));
    postal::PostalIndexBuilder builder;
    postal::PostalEntry tokyo;
    tokyo.code = QStringLiteral("1000001");
    tokyo.prefecture = QStringLiteral("東京都");
    tokyo.city = QStringLiteral("千代田区");
    tokyo.town = QStringLiteral("千代田");
    ASSERT_TRUE(builder.add(tokyo));
    postalIndex = dir.filePath(QStringLiteral("talr.idx"));
    ASSERT_EQ(WriteWholeFile(postalIndex, builder.build()), std::nullopt);
    const QStringList problems{
        QStringLiteral("quenby: 2 井上二郎: 郵便番号「9999999」は日本郵便の郵便番号にありません"),
        QStringLiteral("quenby: 3 上田三郎: 郵便番号「12-345」が7桁の数字ではありません"),
    };
    const QString pdf = dir.filePath(QStringLiteral("group.pdf"));

    const Finished strict = printHandOver(pdf, {QStringLiteral("--strict")});
    EXPECT_EQ(strict.exitCode, 3) << strict.err.toStdString();
    const QStringList strictLines = strict.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(strictLines.mid(strictLines.size() - 2), problems) << strict.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    const Finished strictToPrinter = printHandOver(QString(), {QStringLiteral("--strict")});
    EXPECT_EQ(strictToPrinter.exitCode, 3) << strictToPrinter.err.toStdString();
    EXPECT_TRUE(allJobs().isEmpty());

    const Finished printed = printHandOver(pdf);
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    const QStringList lines = printed.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(lines.size() - 2), problems) << printed.err.toStdString();
    EXPECT_EQ(namesOnPages(pdf, kFiveNames), kFiveNames);
}

}  // namespace
}  // namespace quenby
