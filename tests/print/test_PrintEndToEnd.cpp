#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "document/SettingsFile.h"
#include "platform/printing/CupsPrinterService.h"
#include "support/PdfTools.h"
#include "support/PrivateCups.h"

namespace quenby {
namespace {

using test::PrivateCups;

// The whole road a user's print takes: the program started with --print reads the saved
// address, sets the printer up, draws the document and hands it to a real CUPS server, whose
// cups-pdf queue writes what a printer would print.
class PrintEndToEndTest : public ::testing::Test, public test::PrintFixture {
protected:
    void SetUp() override
    {
        if (const QString reason = PrivateCups::missingReason(); !reason.isEmpty())
            GTEST_SKIP() << qPrintable(reason);
        ASSERT_TRUE(dir.isValid());
        const QString error = cups.start();
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }

    // Saves the fixture's address in the direction, as closing the window would.
    void saveSettings(int direction)
    {
        SettingsValues v;
        for (int i = 0; i < 6; ++i)
            v.Text1[size_t(i)] = document.Text1(i);
        v.ComboFont = QStringLiteral("IPAMincho");
        v.LastDirection = direction;
        v.ComboP = PaperCatalogue::kOfficialPostcard;
        const QString folder = dir.filePath(QStringLiteral("data/Quenby"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_FALSE(SettingsFile::save(SettingsFile::path(folder), v).has_value());
    }

    // Runs "quenby --print" on the saved settings; its exit code, and what it said in *error.
    int printWithTheProgram(QString* error)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUENBY_BINARY_DIR "/Quenby/quenby"), {QStringLiteral("--print")});
        EXPECT_TRUE(program.waitForFinished(60000));
        *error = QString::fromUtf8(program.readAllStandardError());
        return program.exitCode();
    }

    QTemporaryDir dir;
    PrivateCups cups;
    CupsPrinterService service;
};

TEST_F(PrintEndToEndTest, APostcardInEachDirectionLandsWhereTheLayoutPutIt)
{
    int jobs = 0;
    for (const int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        saveSettings(direction);
        document.selectDirection(direction);
        PrintChoice choice;
        choice.paperSettingText = QStringLiteral("000 Auto-1");
        const QList<QRectF> cells = digitCellsOnTheSheet(service, choice);
        const QSizeF sheet(service.page().paperWidthMm, service.page().paperHeightMm);

        QString error;
        ASSERT_EQ(printWithTheProgram(&error), 0) << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const QStringList outputs = cups.waitForOutput(++jobs);
        ASSERT_EQ(outputs.size(), jobs) << qPrintable(cups.errorLogTail());
        const QString pdf = outputs.last();
        const QSizeF printed = test::PdfPageSizeMm(pdf);
        // cups-pdf gives the page size in whole points, at most 0.35 mm off.
        EXPECT_NEAR(printed.width(), sheet.width(), 0.36);
        EXPECT_NEAR(printed.height(), sheet.height(), 0.36);
        EXPECT_EQ(test::PdfPageCount(pdf), 1);
        const QImage page = test::RenderPdfPage(pdf, 1, printed, 10, dir.filePath(QStringLiteral("printed%1").arg(direction)));
        test::ExpectInkInCells(page, 10, cells, 0.5);
    }
}

TEST_F(PrintEndToEndTest, WithoutAServerThePrintSaysSoAndFails)
{
    saveSettings(1);
    cups.stopServer();
    QString error;
    EXPECT_NE(printWithTheProgram(&error), 0);
    EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("quenby: "))) << error.toStdString();
}

}  // namespace
}  // namespace quenby
