#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "layout/PreparedSheet.h"
#include "postal/PostalIndex.h"
#include "postal/PostalIndexBuilder.h"
#include "print/BatchPrint.h"
#include "print/PrintCheck.h"
#include "print/PrintCurrentAddress.h"
#include "print/PrintJob.h"
#include "print/PrinterDocument.h"
#include "senders/GroupHandOff.h"
#include "support/GroupFiles.h"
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

// A name without an address, or an address without a postal code, is told; an empty addressee
// is told once as empty.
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
        {"１２３－４５６７", "", "山田太郎", true, {QStringLiteral("住所がありません")}},
        {"", "東京都港区芝公園", "", true, {QStringLiteral("郵便番号がありません")}},
        {"", "東京都港区芝公園", "山田太郎", true, {QStringLiteral("郵便番号がありません")}},
        {"", "", "山田太郎", true, {QStringLiteral("住所がありません"), QStringLiteral("郵便番号がありません")}},
        {" ", "　", "山田太郎", true, {QStringLiteral("住所がありません"), QStringLiteral("郵便番号がありません")}},
        {"", "", "山田太郎", false, {}},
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

// The boxes show what the layout draws in them: a code whose seven digits would not stand one to
// a box is told where it goes into boxes, and not where it is printed in line or as a column.
TEST_F(PrintCheckTest, ACodeWhoseBoxesWouldNotShowItsSevenDigitsIsTold)
{
    const PrinterPage page;
    const auto boxes = [](const char* code, const char* shown) {
        return QStringLiteral("郵便番号「%1」は枠に「%2」と入り、7桁の数字になりません")
            .arg(QString::fromUtf8(code), QString::fromUtf8(shown));
    };
    const auto senderBoxes = [&](const char* code, const char* shown) { return QStringLiteral("差出人の") + boxes(code, shown); };
    const struct {
        WritingDirection direction;
        int paper;
        bool codeInLine;
        const char* code;
        const char* senderCode;
        QStringList expected;
    } cases[] = {
        {WritingDirection::Horizontal, PaperCatalogue::kOfficialPostcard, false, "123-4567", "", {}},
        {WritingDirection::Vertical, PaperCatalogue::kOfficialPostcard, false, "123-4567", "〒123-4567", {}},
        {WritingDirection::Vertical, PaperCatalogue::kOfficialPostcard, false, "１２３ー４５６７", "", {}},
        // U+2010 is no hyphen the boxes leave out: it takes a box, and the last digit is lost.
        {WritingDirection::Horizontal, PaperCatalogue::kOfficialPostcard, false, "100‐0001", "",
         {boxes("100‐0001", "１００‐０００")}},
        {WritingDirection::Vertical, PaperCatalogue::kOfficialPostcard, false, "100‐0001", "",
         {boxes("100‐0001", "１００‐０００")}},
        // Vertical writing takes the first three boxes as typed: a hyphen after two digits
        // fills the third.
        {WritingDirection::Vertical, PaperCatalogue::kOfficialPostcard, false, "10-00001", "",
         {boxes("10-00001", "１０－０００１")}},
        {WritingDirection::Horizontal, PaperCatalogue::kOfficialPostcard, false, "10-00001", "", {}},
        // In line, or as a column, the code reads as typed.
        {WritingDirection::Horizontal, PaperCatalogue::kOfficialPostcard, true, "100‐0001", "", {}},
        {WritingDirection::Horizontal, PaperCatalogue::kSquareEnvelope2, false, "100‐0001", "", {}},
        {WritingDirection::Vertical, PaperCatalogue::kSquareEnvelope2, false, "10-00001", "", {}},
        // The sender's boxes on a postcard in vertical writing; horizontal writing prints the
        // sender's code as typed.
        {WritingDirection::Vertical, PaperCatalogue::kOfficialPostcard, false, "123-4567", "〒100‐0001",
         {senderBoxes("100‐0001", "１００‐０００")}},
        {WritingDirection::Vertical, PaperCatalogue::kOfficialPostcard, false, "123-4567", "12-345",
         {QStringLiteral("差出人の郵便番号「12-345」が7桁の数字ではありません")}},
        {WritingDirection::Horizontal, PaperCatalogue::kOfficialPostcard, false, "123-4567", "〒100‐0001", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.senderCode << " " << int(c.direction) << " " << c.paper);
        AddressSheet sheet;
        sheet.direction = c.direction;
        sheet.paper = PaperCatalogue::entry(c.paper);
        sheet.codeInLine = c.codeInLine;
        sheet.addressee[0] = QString::fromUtf8(c.code);
        sheet.addressee[1] = QStringLiteral("東京都千代田区千代田1-1");
        sheet.addressee[4] = QStringLiteral("山田");
        sheet.sender[0] = QString::fromUtf8(c.senderCode);
        EXPECT_EQ(PrintCheck::check(engine, {}, page, sheet), c.expected);
    }
}

// The check reads the boxes as the layouts fill them: every digit a layout draws into the boxes
// is the reading's, box by box.
TEST_F(PrintCheckTest, TheLayoutsDrawTheBoxesTheCheckReads)
{
    for (const int direction : {0, 1}) {
        for (const char* code : {"100‐0001", "10-00001", "123-4567"}) {
            SCOPED_TRACE(testing::Message() << direction << " " << code);
            document.selectDirection(direction);
            document.setText1(0, QString::fromUtf8(code));
            PrinterPage page;
            QStringList drawn;
            for (const RecordingSurface::Record& r : placedOnPrintedPage(setting("000 Auto-1", 0), &page)) {
                if (r.mode == TextMode::Inline && r.text != QStringLiteral("〒"))
                    drawn << r.text;
            }
            const CodeBoxReading reading = ReadCodeBoxes(document.addressSheet());
            ASSERT_TRUE(reading.addressee);
            QStringList read;
            for (const QString& box : *reading.addressee) {
                if (!box.isEmpty())
                    read << box;
            }
            // The sender of the fixture has no code, so the inline texts are the addressee's.
            EXPECT_EQ(drawn, read);
        }
    }
}

TEST_F(PrintCheckTest, APictureOverATextIsTold)
{
    const PrinterPage page;
    AddressSheet sheet;
    sheet.ticked.addressee = false;
    // 山 at 10 pt: a cell 3.53 mm square.
    const RecordingSurface::Record name{QStringLiteral("山"), QStringLiteral("IPAMincho"), 10, 20, 30, TextMode::Line};
    const QString covered = QStringLiteral("スタンプ文字画像が文字に重なっています: 「山」");
    const struct {
        QRectF picture;
        QString expected;
    } cases[] = {
        {QRectF(21, 31, 10, 5), covered},
        {QRectF(10, 25, 40, 20), covered},
        {QRectF(23, 33, 10, 5), covered},
        // Touching the cell, or beside it, covers nothing.
        {QRectF(23.53, 30, 10, 5), QString()},
        {QRectF(20, 20, 10, 10), QString()},
        {QRectF(40, 30, 10, 5), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.x() << "," << c.picture.y());
        EXPECT_EQ(PrintCheck::check(engine, {name}, {c.picture}, page, sheet),
                  c.expected.isEmpty() ? QStringList() : QStringList{c.expected});
    }
}

// A stamp placed over the addressee's name is told before the print; placed clear of the texts
// it is not. Printing anyway stays possible.
TEST_F(PrintCheckTest, AStampOverTheNameIsTold)
{
    document.setCheckS(1, 0);
    document.setDataFolder(dir.path());
    ASSERT_TRUE(test::SaveStampPicture(dir.path(), 10));
    for (const int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        document.selectDirection(direction);
        ASSERT_TRUE(document.placeStamp());
        // Where the preview shows the name, on the paper.
        RecordingSurface preview(engine);
        document.composeOn(preview);
        const auto name = std::find_if(preview.records().begin(), preview.records().end(),
                                       [](const auto& r) { return r.text.startsWith(QStringLiteral("山田太郎")); });
        ASSERT_NE(name, preview.records().end());
        const QRectF cell = RecordingSurface::box(engine, *name);
        document.moveStamp(cell.center() - QPointF(5, 2.5));

        ASSERT_EQ(printChecked(setting("000 Auto-1", 0)), std::nullopt);
        ASSERT_EQ(asked.size(), 1);
        // Quoted with its spaces made plain.
        EXPECT_EQ(asked[0].message, QStringLiteral("スタンプ文字画像が文字に重なっています: 「山田太郎 様」"));

        // The lower left corner of the card holds no text.
        document.moveStamp(QPointF(2, 130));
        ASSERT_EQ(printChecked(setting("000 Auto-1", 0)), std::nullopt);
        EXPECT_TRUE(asked.isEmpty()) << asked.value(0).message.toStdString();
    }
    EXPECT_EQ(printer.jobs().size(), 4);
}

// A name of 5,000 characters is measured whole: it shrinks to the length its writing gives the
// names (half the card's width across, 148 - 45 mm down a column) and is told as too small to
// read. In the sender, which does not shrink, it stands past the sheet.
TEST_F(PrintCheckTest, AVeryLongNameShrinksAndIsTold)
{
    const QString name = QString(5000, QChar(u'山'));
    for (const int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        document.selectDirection(direction);
        document.setText1(4, name);
        document.setText2(3, QStringLiteral("佐藤花子"));
        PrinterPage page;
        QList<RecordingSurface::Record> placed = placedOnPrintedPage(setting("000 Auto-1", 0), &page);
        auto drawn = std::find_if(placed.begin(), placed.end(), [&](const auto& r) { return r.text.startsWith(name); });
        ASSERT_NE(drawn, placed.end());
        // Along the line, or the column that the turned page of vertical writing prints as a line.
        EXPECT_NEAR(engine.measure(drawn->face, drawn->sizePt, drawn->text).width, direction == 1 ? 50 : 148 - 45, 0.01);
        EXPECT_LT(drawn->sizePt, 0.1);
        ASSERT_EQ(printChecked(setting("000 Auto-1", 0)), std::nullopt);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].message.contains(QStringLiteral(" pt まで小さくなり読めない文字があります")))
            << asked[0].message.toStdString();
        // Far below a tenth of a point, told to its first digit and not as nothing.
        EXPECT_FALSE(asked[0].message.startsWith(QStringLiteral("0.0 "))) << asked[0].message.toStdString();

        document.setText1(4, QStringLiteral("山田太郎"));
        document.setText2(3, name);
        placed = placedOnPrintedPage(setting("000 Auto-1", 0), &page);
        drawn = std::find_if(placed.begin(), placed.end(), [&](const auto& r) { return r.text == name; });
        ASSERT_NE(drawn, placed.end());
        const TextExtent extent = engine.measure(drawn->face, drawn->sizePt, drawn->text);
        EXPECT_NEAR(extent.width, 5000 * drawn->sizePt * 25.4 / 72, 1);
        ASSERT_EQ(printChecked(setting("000 Auto-1", 0)), std::nullopt);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].message.startsWith(QStringLiteral("用紙の外にはみ出して切れる文字があります: ")))
            << asked[0].message.toStdString();
        EXPECT_TRUE(asked[0].message.contains(QStringLiteral("「%1…」").arg(QString(12, QChar(u'山')))))
            << asked[0].message.toStdString();
    }
}

// A group whose fourth entry has a longer name than the others: in vertical writing its name
// column runs further down the card. A stamp placed just below the other names covers only its
// 様, and the check tells that entry by its place in the group.
TEST_F(PrintCheckTest, AStampOverTheNameOfOneEntryOfAGroupIsToldForThatEntry)
{
    const QString dataFolder = dir.filePath(QStringLiteral("data"));
    test::GroupFiles files(dataFolder, root());
    files.groupOf(test::kFiveNames);
    const QString longName = QStringLiteral("江藤四郎左衛門");
    ASSERT_FALSE(test::GroupFiles::record(longName).writeFile(files.entryPath(QStringLiteral("■4"))));
    document.setDataFolder(dataFolder);
    GroupHandOff handOff(document, prompter);
    ASSERT_EQ(handOff.takeOverQuietly(dataFolder, root()), std::nullopt);
    document.selectDirection(0);
    ASSERT_TRUE(test::SaveStampPicture(dataFolder, 10));
    ASSERT_TRUE(document.placeStamp());

    // Below the first entry's name column, across it.
    RecordingSurface preview(engine);
    document.composeOn(preview);
    const auto name = std::find_if(preview.records().begin(), preview.records().end(),
                                   [](const auto& r) { return r.text.startsWith(test::kFiveNames[0]); });
    ASSERT_NE(name, preview.records().end());
    const QRectF column = RecordingSurface::box(engine, *name);
    document.moveStamp(QPointF(column.center().x() - 5, column.bottom() + 2));

    QList<PrintProblem> told;
    const PageCheck check{nullptr, [&](const QList<PrintProblem>& problems) {
                              told = problems;
                              return false;
                          }};
    PrintChoice choice;
    choice.paperSettingText = QStringLiteral("000 Auto-1");
    const BatchPrint::Result result = BatchPrint::run(document, handOff, printer, engine, prompter, choice,
                                                      BatchRange::all(5), root(), {}, QString(), check);
    EXPECT_EQ(result.outcome, BatchPrint::Outcome::Held);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].position, 4);
    EXPECT_EQ(told[0].name, longName);
    EXPECT_TRUE(told[0].message.startsWith(QStringLiteral("スタンプ文字画像が文字に重なっています: 「%1").arg(longName)))
        << told[0].message.toStdString();
    EXPECT_TRUE(printer.jobs().isEmpty());
}

}  // namespace
}  // namespace quenby
