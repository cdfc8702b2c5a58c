#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

namespace quenby {
namespace {

class PrintCommandTest : public ::testing::Test, public test::PrintFixture {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString root() const { return dir.path() + QLatin1Char('/'); }

    QString savedJob(qsizetype index)
    {
        const QString path = dir.filePath(QStringLiteral("job%1.pdf").arg(index));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(printer.jobs().at(index).pdf);
        return path;
    }

    static PrintChoice autoOne(const QString& copies = QStringLiteral("1"))
    {
        PrintChoice choice;
        choice.paperSettingText = QStringLiteral("000 Auto-1");
        choice.copiesText = copies;
        return choice;
    }

    QTemporaryDir dir;
    RecordingPrinter printer;
};

TEST_F(PrintCommandTest, OneJobWithAPagePerCopy)
{
    const struct {
        const char* copies;
        int pages;
    } cases[] = {{"3", 3}, {"1.5", 2}, {"2.5", 2}, {"1", 1}};
    for (const auto& c : cases) {
        const qsizetype before = printer.jobs().size();
        ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(QString::fromUtf8(c.copies)), root()), std::nullopt);
        ASSERT_EQ(printer.jobs().size(), before + 1) << c.copies;
        EXPECT_EQ(test::PdfPageCount(savedJob(before)), c.pages) << c.copies;
    }
}

TEST_F(PrintCommandTest, ANewPageFileAtTheRootStartsTheDocumentWithAnEmptyPage)
{
    QFile marker(dir.filePath(QStringLiteral("newpage.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(QStringLiteral("2")), root()), std::nullopt);
    const QString pdf = savedJob(0);
    ASSERT_EQ(test::PdfPageCount(pdf), 3);
    const auto pageText = [&](int page) {
        return test::RunTool(QStringLiteral("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page), "-raw", pdf, "-"});
    };
    EXPECT_FALSE(pageText(1).contains(QStringLiteral("山田太郎")));
    EXPECT_TRUE(pageText(2).contains(QStringLiteral("山田太郎")));
    EXPECT_TRUE(pageText(3).contains(QStringLiteral("山田太郎")));
}

TEST_F(PrintCommandTest, TheDigitsLandInTheirCellsInBothDirections)
{
    for (const int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        document.selectDirection(direction);
        const QList<QRectF> cells = digitCellsOnTheSheet(printer, autoOne());
        const qsizetype index = printer.jobs().size();
        ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(), root()), std::nullopt);
        const QString pdf = savedJob(index);
        // The sheet upright, as the set-up named it (Auto-1 gives the postcard a user-defined
        // size wider than the card, and the offsets take the difference back).
        const QSizeF sheet = test::PdfPageSizeMm(pdf);
        EXPECT_NEAR(sheet.width(), printer.page().paperWidthMm, 0.1);
        EXPECT_NEAR(sheet.height(), printer.page().paperHeightMm, 0.1);
        EXPECT_LT(sheet.width(), sheet.height());
        const QImage page = test::RenderPdfPage(pdf, 1, sheet, 10, dir.filePath(QStringLiteral("page%1").arg(direction)));
        test::ExpectInkInCells(page, 10, cells, 0.5);
    }
}

TEST_F(PrintCommandTest, TheSquareEnvelopeIsLaidOutAsA4AndKeepsItsOwnSize)
{
    document.setPaper(PaperCatalogue::kSquareEnvelope2);
    const PrintSetupResult setup = PrintCommand::setUp(document, printer, autoOne());
    EXPECT_EQ(setup.paperWidthMm, 210);
    EXPECT_EQ(setup.paperHeightMm, 297);
    ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(), root()), std::nullopt);
    EXPECT_EQ(document.PaperWidthMm(), 240);
    EXPECT_EQ(document.PaperHeightMm(), 332);
}

TEST_F(PrintCommandTest, AJobThePrinterRefusesIsAnErrorNamingThePrinter)
{
    printer.failSubmissions(Error{Error::What::PrintRefused, QStringLiteral("Recorder"), QStringLiteral("queue stopped")});
    const auto error = PrintCommand::run(document, printer, engine, autoOne(), root());
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->message().contains(QStringLiteral("Recorder")));
    EXPECT_TRUE(error->message().contains(QStringLiteral("queue stopped")));
    EXPECT_TRUE(printer.jobs().isEmpty());
}

}  // namespace
}  // namespace quenby
