#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>

#include "PrintFixture.h"
#include "document/SettingsFile.h"
#include "platform/printing/CupsPrinterService.h"
#include "print/PrinterSettingsFile.h"
#include "support/FileBytes.h"
#include "support/PdfTools.h"
#include "support/PrivateCups.h"
#include "support/TinyTmpfs.h"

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
        const QString folder = dataFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_FALSE(SettingsFile::save(SettingsFile::path(folder), v).has_value());
    }

    QString dataFolder() const { return dir.filePath(QStringLiteral("data/Quenby")); }

    // The jobs the server knows, done or not, as lpstat lists them.
    QString allJobs()
    {
        QString jobs;
        EXPECT_EQ(cups.runTool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}, &jobs),
                  QString());
        return jobs;
    }

    // Runs "quenby --print [FILE]" on the saved settings; its exit code, and what it said in
    // *error. childSetup runs in the child before the program starts.
    // No postal index is read: the fixture's code is no real one.
    int printWithTheProgram(QString* error, const QString& file = QString(), std::function<void()> childSetup = {},
                            const QStringList& options = {})
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("QUENBY_POSTAL_INDEX"), dir.filePath(QStringLiteral("none.idx")));
        program.setProcessEnvironment(environment);
        if (childSetup)
            program.setChildProcessModifier(childSetup);
        QStringList arguments = QStringList{QStringLiteral("--print")} + options;
        if (!file.isEmpty())
            arguments << file;
        program.start(QStringLiteral(QUENBY_BINARY_DIR "/Quenby/quenby"), arguments);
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

// Codes of seven digits whose boxes would lose one: a "‐" (U+2010) takes a box in either writing,
// and vertical writing puts a hyphen after two digits into the third box. --strict holds both
// back.
TEST_F(PrintEndToEndTest, ACodeWhoseBoxesWouldLoseADigitIsHeldBackByStrict)
{
    const struct {
        int direction;
        const char* code;
        const char* shown;
    } cases[] = {{1, "100‐0001", "１００‐０００"}, {0, "100‐0001", "１００‐０００"}, {0, "10-00001", "１０－０００１"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.code);
        document.setText1(0, QString::fromUtf8(c.code));
        saveSettings(c.direction);
        const QString pdf = dir.filePath(QStringLiteral("held.pdf"));
        QString error;
        EXPECT_EQ(printWithTheProgram(&error, pdf, {}, {QStringLiteral("--strict")}), 3);
        EXPECT_EQ(error, QStringLiteral("quenby: 郵便番号「%1」は枠に「%2」と入り、7桁の数字になりません\n")
                             .arg(QString::fromUtf8(c.code), QString::fromUtf8(c.shown)));
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// A code of five digits: said on standard error and printed, or with --strict neither printed nor
// written, exit code 3.
TEST_F(PrintEndToEndTest, AProblemFoundBeforePrintingIsSaidAndStrictHoldsThePrintBack)
{
    document.setText1(0, QStringLiteral("12345"));
    saveSettings(1);
    const QString said = QStringLiteral("quenby: 郵便番号「12345」が7桁の数字ではありません\n");
    const QString pdf = dir.filePath(QStringLiteral("held.pdf"));
    QString error;
    EXPECT_EQ(printWithTheProgram(&error, pdf, {}, {QStringLiteral("--strict")}), 3);
    EXPECT_EQ(error, said);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(printWithTheProgram(&error, QString(), {}, {QStringLiteral("--strict")}), 3);
    EXPECT_EQ(error, said);
    EXPECT_EQ(allJobs(), QString());

    EXPECT_EQ(printWithTheProgram(&error), 0);
    EXPECT_EQ(error, said);
    EXPECT_EQ(cups.waitForOutput(1).size(), 1) << qPrintable(cups.errorLogTail());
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

TEST_F(PrintEndToEndTest, AFileOnAFullDiskKeepsTheEarlierOneAndFails)
{
    saveSettings(1);
    QUENBY_FULL_TMPFS(fs);
    const QString path = fs.filePath(QStringLiteral("card.pdf"));
    const QByteArray old = QByteArray("%PDF-1.4 the earlier print\n").repeated(20);
    test::WriteFileBytes(path, old);
    ASSERT_TRUE(fs.fill());

    QString error;
    EXPECT_EQ(printWithTheProgram(&error, path), 1);
    EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error.toStdString();
    EXPECT_EQ(test::FileBytes(path), old);
    EXPECT_EQ(fs.entries(), QStringList({"card.pdf", "filler"}));
}

TEST_F(PrintEndToEndTest, AFileSizeLimitFailsTheWriteAndKeepsTheEarlierFile)
{
    saveSettings(1);
    const QString path = dir.filePath(QStringLiteral("card.pdf"));
    const QByteArray old("%PDF-1.4 the earlier print\n");
    test::WriteFileBytes(path, old);

    QString error;
    const int code = printWithTheProgram(&error, path, [] {
        // Ignored first, so the write fails with EFBIG instead of the signal ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 2048;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(code, 1) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.toStdString();
    EXPECT_EQ(test::FileBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"card.pdf"}));
}

TEST_F(PrintEndToEndTest, ASavedPrinterThatIsGoneIsAnErrorNotAnotherQueue)
{
    saveSettings(1);
    ASSERT_EQ(PrinterSettingsFile::write(PrinterSettingsFile::path(dataFolder(), QStringLiteral("quenby")),
                                         {QStringLiteral("Gone"), QStringLiteral("000 Auto-1")}),
              std::nullopt);
    QString error;
    EXPECT_EQ(printWithTheProgram(&error), 1);
    EXPECT_EQ(error, QStringLiteral("quenby: プリンタ「Gone」が見つかりません。\n"));
    EXPECT_TRUE(allJobs().trimmed().isEmpty()) << qPrintable(allJobs());
}

TEST_F(PrintEndToEndTest, AStoppedQueueTakesTheJobAndSaysItWaits)
{
    saveSettings(1);
    ASSERT_EQ(cups.runTool(QStringLiteral("cupsdisable"), {PrivateCups::kQueue}), QString());
    QString error;
    EXPECT_EQ(printWithTheProgram(&error), 0);
    EXPECT_EQ(error, QStringLiteral("quenby: プリンタ「PDF」は停止中です。印刷は待機しています。\n"));
    EXPECT_TRUE(allJobs().contains(PrivateCups::kQueue)) << qPrintable(allJobs());
}

}  // namespace
}  // namespace quenby
