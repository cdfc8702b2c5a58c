#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "postal/PostalIndex.h"
#include "postal/PostalIndexBuilder.h"
#include "print/PrintCheck.h"
#include "print/PrintCurrentAddress.h"
#include "print/PrintJob.h"
#include "print/PrinterDocument.h"
#include "support/RecordingPrinter.h"

namespace quenby {
namespace {

class PrintCheckTest : public ::testing::Test, public test::PrintFixture {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString root() const { return dir.path() + QLatin1Char('/'); }

    static PrintChoice setting(const char* text, int index)
    {
        PrintChoice choice;
        choice.paperSettingIndex = index;
        choice.paperSettingText = QString::fromUtf8(text);
        return choice;
    }

    // Prints with a check that records what it was told and answers `print`.
    std::optional<Error> printChecked(const PrintChoice& choice, bool print = true)
    {
        asked.clear();
        PageCheck check{nullptr, [this, print](const QList<PrintProblem>& problems) {
                            asked.append(problems);
                            return print;
                        }};
        return PrintCommand::run(document, printer, engine, choice, root(), QString(), check);
    }

    // The page the print command draws, laid out again on a document of its own, as it prints.
    QList<RecordingSurface::Record> placedOnPrintedPage(const PrintChoice& choice, PrinterPage* page)
    {
        const PrintSetupResult setup = PrintCommand::setUp(document, printer, choice);
        PrintJob job(printer, engine);
        PrinterDocument& drawn = job.begin();
        PrintCurrentAddress(drawn, document, setup, 1);
        *page = drawn.printerPage();
        const QList<RecordingSurface::Record> placed = drawn.placedOnPage();
        job.abort();
        return placed;
    }

    QTemporaryDir dir;
    RecordingPrinter printer;
    QList<PrintProblem> asked;
};

// The square envelope no. 2 is laid out as an A4 sheet for Auto-2; on an A4 medium printed to its
// edges, the postal code's column of vertical writing stands past the sheet's right edge.
TEST_F(PrintCheckTest, TheSquareEnvelopeInVerticalWritingWithAuto2OnA4HasItsPostalColumnCut)
{
    document.setPaper(PaperCatalogue::kSquareEnvelope2);
    document.selectDirection(0);
    const PrintChoice auto2 = setting("001 Auto-2", 1);
    PrinterPage page;
    const QList<RecordingSurface::Record> placed = placedOnPrintedPage(auto2, &page);
    ASSERT_EQ(page.orientation, PageOrientation::Landscape);
    ASSERT_EQ(page.paperWidthMm, 210);
    const auto column = std::find_if(placed.begin(), placed.end(),
                                     [](const auto& r) { return r.text.startsWith(QStringLiteral("〒")); });
    ASSERT_NE(column, placed.end());
    // The turned page's y runs from the sheet's right edge: the column begins 1.7 mm past it.
    EXPECT_NEAR(RecordingSurface::box(engine, *column).top(), -1.7, 0.1);

    ASSERT_EQ(printChecked(auto2, false), std::nullopt);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].position, 0);
    EXPECT_EQ(asked[0].message, QStringLiteral("用紙の外にはみ出して切れる文字があります: 「〒一二三ー四五六七」"));
    EXPECT_TRUE(printer.jobs().isEmpty()) << "a print held back sends nothing";

    ASSERT_EQ(printChecked(auto2, true), std::nullopt);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(printer.jobs().size(), 1);
}

// Thirty characters of name in horizontal writing are shrunk to fit the card, below 6 pt.
TEST_F(PrintCheckTest, ALongNameInHorizontalWritingIsReportedAsTooSmall)
{
    document.selectDirection(1);
    const QString name = QStringLiteral("寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末食う寝る").left(30);
    ASSERT_EQ(name.size(), 30);
    document.setText1(4, name);
    const PrintChoice auto1 = setting("000 Auto-1", 0);
    PrinterPage page;
    const QList<RecordingSurface::Record> placed = placedOnPrintedPage(auto1, &page);
    const auto drawn = std::find_if(placed.begin(), placed.end(), [&](const auto& r) { return r.text.startsWith(name); });
    ASSERT_NE(drawn, placed.end());
    ASSERT_LT(drawn->sizePt, PrintCheck::kSmallestPt);
    double smallest = drawn->sizePt;
    for (const auto& r : placed)
        smallest = std::min(smallest, r.sizePt);

    ASSERT_EQ(printChecked(auto1), std::nullopt);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].message.startsWith(QStringLiteral("%1 pt まで小さくなり読めない文字があります")
                                                .arg(QString::number(smallest, 'f', 1))))
        << asked[0].message.toStdString();
    EXPECT_TRUE(asked[0].message.contains(QStringLiteral("「寿限無寿限無五劫の擦り切…」")));
    EXPECT_EQ(printer.jobs().size(), 1);
}

TEST_F(PrintCheckTest, AnOrdinaryCardPrintsWithoutAQuestion)
{
    for (const int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        document.selectDirection(direction);
        const qsizetype before = printer.jobs().size();
        ASSERT_EQ(printChecked(setting("000 Auto-1", 0)), std::nullopt);
        EXPECT_TRUE(asked.isEmpty()) << asked.value(0).message.toStdString();
        EXPECT_EQ(printer.jobs().size(), before + 1);
    }
}

// The page in the page's millimetres on an A4 sheet with 5 mm margins, upright and turned.
TEST_F(PrintCheckTest, ATextPastThePrintableAreaOrPastTheSheetIsCut)
{
    PrinterPage page;
    page.margins = {5, 5, 5, 5};
    AddressSheet sheet;
    sheet.ticked.addressee = false;
    const auto recordAt = [](double x, double y, TextMode mode) {
        return RecordingSurface::Record{QStringLiteral("山"), QStringLiteral("IPAMincho"), 10, x, y, mode};
    };
    const QString partly = QStringLiteral("印刷できる範囲の外にはみ出して欠ける文字があります: 「山」");
    const QString cut = QStringLiteral("用紙の外にはみ出して切れる文字があります: 「山」");
    const struct {
        PageOrientation orientation;
        double x, y;
        TextMode mode;
        QString expected;
    } cases[] = {
        {PageOrientation::Portrait, 0, 0, TextMode::Line, QString()},
        {PageOrientation::Portrait, -1, 10, TextMode::Line, partly},
        {PageOrientation::Portrait, -6, 10, TextMode::Line, cut},
        {PageOrientation::Portrait, 197, 10, TextMode::Inline, partly},  // 3.53 mm wide: past 200
        {PageOrientation::Portrait, 10, 285, TextMode::Line, partly},
        {PageOrientation::Portrait, 10, 290, TextMode::Line, cut},
        // A column hangs left of its x.
        {PageOrientation::Portrait, 2, 10, TextMode::Column, partly},
        // Turned: x runs down the sheet's 297 mm, y across its 210 mm.
        {PageOrientation::Landscape, 280, 10, TextMode::Line, QString()},
        {PageOrientation::Landscape, 10, 198, TextMode::Line, partly},
        {PageOrientation::Landscape, 10, 203, TextMode::Line, cut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << int(c.orientation));
        page.orientation = c.orientation;
        const QStringList found = PrintCheck::check(engine, {recordAt(c.x, c.y, c.mode)}, page, sheet);
        EXPECT_EQ(found, c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
    }
}

TEST_F(PrintCheckTest, TheAddresseeNeedsANameOrAnAddressAndACodeOfSevenDigits)
{
    const PrinterPage page;
    const QString empty = QStringLiteral("宛名がありません（名前も住所も空です）");
    const struct {
        const char* code;
        const char* address;
        const char* name;
        bool ticked;
        QStringList expected;
    } cases[] = {
        {"123-4567", "東京都港区芝公園", "山田太郎", true, {}},
        {"１２３－４５６７", "", "山田太郎", true, {}},
        {"", "東京都港区芝公園", "", true, {}},
        {"", "", "", true, {empty}},
        {"", " 　", "", true, {empty}},
        {"", "", "", false, {}},
        {"123-456", "東京都", "山田", true, {QStringLiteral("郵便番号「123-456」が7桁の数字ではありません")}},
        {"12345678", "東京都", "山田", true, {QStringLiteral("郵便番号「12345678」が7桁の数字ではありません")}},
        {"123-456a", "東京都", "山田", true, {QStringLiteral("郵便番号「123-456a」が7桁の数字ではありません")}},
        {"12", "", "", true, {empty, QStringLiteral("郵便番号「12」が7桁の数字ではありません")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        AddressSheet sheet;
        sheet.addressee[0] = QString::fromUtf8(c.code);
        sheet.addressee[1] = QString::fromUtf8(c.address);
        sheet.addressee[4] = QString::fromUtf8(c.name);
        sheet.ticked.addressee = c.ticked;
        EXPECT_EQ(PrintCheck::check(engine, {}, page, sheet), c.expected);
    }
}

TEST_F(PrintCheckTest, WithThePostalIndexTheCodeMustBeKnownAndOfTheAddress)
{
    postal::PostalIndexBuilder builder;
    const auto place = [](const char* code, const char* prefecture, const char* city, const char* town) {
        postal::PostalEntry e;
        e.code = QString::fromUtf8(code);
        e.prefecture = QString::fromUtf8(prefecture);
        e.city = QString::fromUtf8(city);
        e.town = QString::fromUtf8(town);
        return e;
    };
    ASSERT_TRUE(builder.add(place("1000001", "東京都", "千代田区", "千代田")));
    ASSERT_TRUE(builder.add(place("4980001", "愛知県", "弥富市", "稲元")));
    const auto index = postal::PostalIndex::fromBytes(builder.build(), nullptr);
    ASSERT_TRUE(index);
    const PrinterPage page;
    const struct {
        const char* code;
        const char* address;
        QString expected;
    } cases[] = {
        {"100-0001", "東京都千代田区千代田1-1", QString()},
        {"1000001", "千代田区千代田1-1", QString()},
        {"9999999", "東京都千代田区千代田1-1", QStringLiteral("郵便番号「9999999」は日本郵便の郵便番号にありません")},
        {"498-0001", "東京都千代田区千代田1-1",
         QStringLiteral("郵便番号「498-0001」が住所「東京都千代田区千代田1-…」と合いません")},
        {"4980001", "愛知県弥富市狐地", QStringLiteral("郵便番号「4980001」が住所「愛知県弥富市狐地」と合いません")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        AddressSheet sheet;
        sheet.addressee[0] = QString::fromUtf8(c.code);
        sheet.addressee[1] = QString::fromUtf8(c.address);
        sheet.addressee[4] = QStringLiteral("山田");
        EXPECT_EQ(PrintCheck::check(engine, {}, page, sheet, index.get()),
                  c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
        // Without the index only the form of the code counts.
        EXPECT_EQ(PrintCheck::check(engine, {}, page, sheet), QStringList());
    }
}

}  // namespace
}  // namespace quenby
