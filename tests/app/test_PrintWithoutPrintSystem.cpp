/*
 * Runs the built program with a data home that holds saved settings and a saved printer choice.
 * The printer choice is "Office" with setting "000 Auto-2", while CUPS_SERVER names a socket where
 * nothing listens. Printing or calibrating into a PDF file must still succeed. The page is drawn
 * with Auto-1 at 110 x 158 mm, and stderr holds only the one notice line. A handed-over group goes
 * into the file as five pages. The same commands without a file must fail with exit code 1 and a
 * single line of error.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/HeadlessPrinter.h"
#include "base/PaperCatalogue.h"
#include "document/SettingsFile.h"
#include "print/PrinterSettingsFile.h"
#include "support/GroupFiles.h"
#include "support/PdfTools.h"

namespace quenby {
namespace {

// The built program on a machine whose print system does not answer: CUPS_SERVER names a
// socket where nothing listens. A document for a file is still drawn, as for a printer
// without driver papers; a document for a printer is still an error.
class PrintWithoutPrintSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The sender, face, horizontal direction and official postcard the file-only runs will
        // draw.
        SettingsValues v;
        v.Text1[0] = QStringLiteral("105-0011");
        v.Text1[1] = QStringLiteral("東京都港区芝公園4-2-8");
        v.Text1[4] = QStringLiteral("山田太郎");
        v.ComboFont = QStringLiteral("IPAMincho");
        v.LastDirection = 1;
        v.ComboP = PaperCatalogue::kOfficialPostcard;
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        // save returns an Error only on failure, so an empty optional means the file was written.
        ASSERT_FALSE(SettingsFile::save(SettingsFile::path(dataFolder()), v).has_value());
        // The print dialog was left at a printer and a setting that need the print system.
        ASSERT_EQ(PrinterSettingsFile::write(PrinterSettingsFile::path(dataFolder(), QStringLiteral("quenby")),
                                             {QStringLiteral("Office"), QStringLiteral("000 Auto-2")}),
                  std::nullopt);
    }

    QString dataHome() const { return dir.filePath(QStringLiteral("data")); }
    QString dataFolder() const { return dataHome() + QStringLiteral("/Quenby"); }
    QString outFile() const { return dir.filePath(QStringLiteral("out.pdf")); }

    struct Finished {
        int exitCode = -1;
        QString err;
    };

    // As in the batch-print test, but only stderr is kept.
    Finished run(const QStringList& arguments)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        environment.insert(QStringLiteral("CUPS_SERVER"), dir.filePath(QStringLiteral("no-server.sock")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUENBY_BINARY_DIR "/Quenby/quenby"), arguments);
        EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not end";
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
    }

    QTemporaryDir dir;
};

// Built once; stderr must equal it exactly, so any other line on stderr fails the first test.
const QString kNoticeLine = QStringLiteral("quenby: ") + HeadlessPrinter::kFileOnlyNotice + QLatin1Char('\n');

TEST_F(PrintWithoutPrintSystemTest, APdfIsDrawnAsForAPrinterWithoutDriverPapersAndSaysSoOnce)
{
    const struct {
        QStringList arguments;
        QString text;  // something the page shows
    } cases[] = {
        {{QStringLiteral("--print")}, QStringLiteral("山田太郎")},
        {{QStringLiteral("--calibration"), QStringLiteral("0")}, QStringLiteral("Auto-1")},
        {{QStringLiteral("--calibration"), QStringLiteral("官製はがき")}, QStringLiteral("官製はがき")},
    };
    for (const auto& c : cases) {
        // The output file always comes last on the command line.
        const QStringList arguments = c.arguments + QStringList{outFile()};
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        // Removing the previous case's PDF makes the existence check below belong to this run.
        QFile::remove(outFile());
        const Finished r = run(arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, kNoticeLine);
        ASSERT_TRUE(QFileInfo::exists(outFile()));
        // Auto-1, not the saved Auto-2 (which would be an A4 sheet): the postcard and 10 mm.
        const QSizeF sheet = test::PdfPageSizeMm(outFile());
        // 100 + 10 mm across and 148 + 10 mm down.
        EXPECT_NEAR(sheet.width(), 110, 0.01);
        EXPECT_NEAR(sheet.height(), 158, 0.01);
        EXPECT_EQ(test::PdfPageCount(outFile()), 1);
        EXPECT_TRUE(test::PdfPageText(outFile(), 1).contains(c.text)) << test::PdfPageText(outFile(), 1).toStdString();
    }
}

TEST_F(PrintWithoutPrintSystemTest, AHandedOverGroupGoesIntoTheFileToo)
{
    // Here GroupFiles gets the data folder itself, the one whose settings SetUp wrote.
    test::GroupFiles files{dataFolder(), dataHome() + QLatin1Char('/')};
    files.groupOf(test::kFiveNames);
    const Finished r = run({QStringLiteral("zapp5"), QStringLiteral("--print"), outFile()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The notice is said once for the whole run, not once per page.
    EXPECT_EQ(r.err.count(HeadlessPrinter::kFileOnlyNotice), 1) << r.err.toStdString();
    // One page for each of the group's names.
    EXPECT_EQ(test::PdfPageCount(outFile()), 5);
    EXPECT_NEAR(test::PdfPageSizeMm(outFile()).width(), 110, 0.01);
}

TEST_F(PrintWithoutPrintSystemTest, APrintForThePrinterStillNeedsThePrintSystem)
{
    // With no file argument the print goes to the saved printer, which needs the print system.
    for (const QStringList& arguments : {QStringList{"--print"}, QStringList{"--calibration", "0"}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const Finished r = run(arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        // One line, beginning with the fixed message after "quenby: ".
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quenby: 印刷システムに接続できない"))) << r.err.toStdString();
    }
}

}  // namespace
}  // namespace quenby
