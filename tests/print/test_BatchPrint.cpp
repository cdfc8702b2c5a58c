#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "postal/PostalIndex.h"
#include "postal/PostalIndexBuilder.h"
#include "print/BatchPrint.h"
#include "print/PrinterDocument.h"
#include "senders/GroupHandOff.h"
#include "support/GroupFiles.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

namespace quenby {
namespace {

using BatchSource = HandOverFile::BatchSource;
using test::kFiveNames;

class BatchPrintTest : public ::testing::Test, public test::PrintFixture {
protected:
    BatchPrintTest() : handOff(document, prompter), files(dataFolder(), root()) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        document.setDataFolder(dataFolder());
    }

    QString root() const { return dir.path() + QLatin1Char('/'); }
    QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }

    // The group of five, taken over as at start-up.
    void takeOverFive()
    {
        files.groupOf(kFiveNames);
        ASSERT_EQ(handOff.takeOverQuietly(dataFolder(), root()), std::nullopt);
    }

    static PrintChoice autoOne()
    {
        PrintChoice choice;
        choice.paperSettingText = QStringLiteral("000 Auto-1");
        return choice;
    }

    BatchPrint::Result print(const BatchRange& range, const BatchPrint::Progress& progress = {})
    {
        return BatchPrint::run(document, handOff, printer, engine, prompter, autoOne(), range, root(), progress);
    }

    QString savedJob(qsizetype index)
    {
        const QString path = dir.filePath(QStringLiteral("job%1.pdf").arg(index));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(printer.jobs().at(index).pdf);
        return path;
    }

    // Which of the five names each page of a PDF carries: the name, "" for an empty page, or
    // "several".
    static QStringList namesOnPages(const QString& pdf)
    {
        QStringList pages;
        for (int page = 1; page <= test::PdfPageCount(pdf); ++page) {
            const QString text = test::PdfPageText(pdf, page);
            QStringList found;
            for (const QString& name : kFiveNames)
                if (text.contains(name))
                    found << name;
            pages << (found.size() > 1 ? QStringLiteral("several") : found.value(0));
        }
        return pages;
    }

    // The current entry drawn by the horizontal layout as if the paper measured width x height,
    // with the offsets of the Auto-1 set-up, on a page of its own.
    QString layoutOnSheet(double widthMm, double heightMm)
    {
        const PrintSetupResult setup = PrintCommand::setUp(document, printer, autoOne());
        PrinterDocument page(engine, printer.page());
        const AddressSheet sheet = document.addressSheet();
        LayoutHorizontal({sheet, widthMm, heightMm, setup.offsets, document.preparedSheet(), LayoutPass::Print}, page);
        EXPECT_EQ(page.finish(), std::nullopt);
        const QString path = dir.filePath(QStringLiteral("sheet%1x%2.pdf").arg(widthMm).arg(heightMm));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(page.pdf().readAll());
        return path;
    }

    QTemporaryDir dir;
    RecordingPrinter printer;
    GroupHandOff handOff;
    test::GroupFiles files;
};

TEST_F(BatchPrintTest, AGroupOfFivePrintsFivePagesInOneDocumentAndShowsTheEntryItShowedBefore)
{
    takeOverFive();
    // The second entry shown, its name changed by hand since.
    ASSERT_EQ(handOff.next(), std::nullopt);
    ASSERT_TRUE(document.setText1(4, QStringLiteral("井上二郎様方")));
    printer.clearLog();
    const BatchPrint::Result result = print(BatchRange::all(5));
    ASSERT_EQ(result.outcome, BatchPrint::Outcome::Printed);
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(namesOnPages(savedJob(0)), kFiveNames);
    // One set-up for the whole run: the postcard's size named to the printer once.
    EXPECT_EQ(printer.log().filter(QStringLiteral("user size")).size(), 1) << printer.log().join(QLatin1Char(',')).toStdString();
    // The inputs hold what they held before the run, and that entry stays selected.
    EXPECT_EQ(document.Text1(4), QStringLiteral("井上二郎様方"));
    EXPECT_EQ(document.Text1(1), QStringLiteral("東京都千代田区千代田1-1"));
    EXPECT_EQ(handOff.selected(), 1);
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：2/5"));
    EXPECT_TRUE(prompter.questions().isEmpty());
}

// Five entries of Tokyo's 100-0001, the second with a code Japan Post does not know and the
// fourth with one of Aichi: checked with the postal index, they are told once, by their place in
// the group and their name, after every page was drawn.
TEST_F(BatchPrintTest, TheCheckTellsTheEntriesWhoseCodesAreWrongByTheirPlaceInTheGroup)
{
    takeOverFive();
    ASSERT_FALSE(test::GroupFiles::record(kFiveNames[1], QStringLiteral("9999999")).writeFile(files.entryPath(QStringLiteral("■2"))));
    ASSERT_FALSE(test::GroupFiles::record(kFiveNames[3], QStringLiteral("498-0001")).writeFile(files.entryPath(QStringLiteral("■4"))));
    postal::PostalIndexBuilder builder;
    for (const auto& [code, prefecture, city, town] :
         {std::array<const char*, 4>{"1000001", "東京都", "千代田区", "千代田"}, {"4980001", "愛知県", "弥富市", "稲元"}}) {
        postal::PostalEntry e;
        e.code = QString::fromUtf8(code);
        e.prefecture = QString::fromUtf8(prefecture);
        e.city = QString::fromUtf8(city);
        e.town = QString::fromUtf8(town);
        ASSERT_TRUE(builder.add(e));
    }
    const auto index = postal::PostalIndex::fromBytes(builder.build(), nullptr);
    ASSERT_TRUE(index);

    QList<QList<PrintProblem>> answered;
    bool printAnyway = false;
    const PageCheck check{index.get(), [&](const QList<PrintProblem>& problems) {
                              answered << problems;
                              return printAnyway;
                          }};
    const auto run = [&](const BatchRange& range) {
        return BatchPrint::run(document, handOff, printer, engine, prompter, autoOne(), range, root(), {}, QString(), check);
    };
    const QList<PrintProblem> expected{
        {2, kFiveNames[1], QStringLiteral("郵便番号「9999999」は日本郵便の郵便番号にありません")},
        {4, kFiveNames[3], QStringLiteral("郵便番号「498-0001」が住所「東京都千代田区千代田1-…」と合いません")},
    };

    EXPECT_EQ(run(BatchRange::all(5)).outcome, BatchPrint::Outcome::Held);
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered[0], expected);
    EXPECT_EQ(expected[1].line(), QStringLiteral("4 江藤四郎: 郵便番号「498-0001」が住所「東京都千代田区千代田1-…」と合いません"));
    EXPECT_TRUE(printer.jobs().isEmpty());

    // A range keeps the places of the group.
    printAnyway = true;
    EXPECT_EQ(run({QStringLiteral("3"), QStringLiteral("5")}).outcome, BatchPrint::Outcome::Printed);
    ASSERT_EQ(answered.size(), 2);
    EXPECT_EQ(answered[1], QList<PrintProblem>{expected[1]});
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(namesOnPages(savedJob(0)), kFiveNames.mid(2));
}

TEST_F(BatchPrintTest, ARangePrintsItsEntriesWithoutALeadingNewPage)
{
    takeOverFive();
    ASSERT_EQ(print({QStringLiteral("2"), QStringLiteral("4")}).outcome, BatchPrint::Outcome::Printed);
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(namesOnPages(savedJob(0)), kFiveNames.mid(1, 3));
}

TEST_F(BatchPrintTest, ANewPageFileAtTheRootPutsOneEmptyPageFirst)
{
    takeOverFive();
    QFile marker(dir.filePath(QStringLiteral("newpage.dat")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_EQ(print({QStringLiteral("2"), QStringLiteral("4")}).outcome, BatchPrint::Outcome::Printed);
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(namesOnPages(savedJob(0)), (QStringList{QString()} + kFiveNames.mid(1, 3)));
}

TEST_F(BatchPrintTest, AWrongRangeIsSaidAndNothingIsSetUpOrPrinted)
{
    takeOverFive();
    const struct {
        const char* first;
        const char* last;
    } cases[] = {{"3", "2"}, {"0", "2"}, {"1", "6"}, {"1.2", "1.8"}, {"", ""}, {"1", "1e999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " to " << c.last);
        prompter.clear();
        printer.clearLog();
        const BatchPrint::Result result = print({QString::fromUtf8(c.first), QString::fromUtf8(c.last)});
        EXPECT_EQ(result.outcome, BatchPrint::Outcome::Refused);
        ASSERT_EQ(prompter.questions().size(), 1);
        const auto& said = prompter.questions().first();
        EXPECT_EQ(said.text, QStringLiteral("範囲指定が正しくありません"));
        EXPECT_EQ(said.title, QStringLiteral("Quenby[Vorliskアプリ]"));
        EXPECT_EQ(said.icon, Prompter::Icon::Information);
        EXPECT_EQ(said.buttons, Prompter::Buttons::Ok);
        EXPECT_TRUE(printer.log().isEmpty()) << printer.log().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(printer.jobs().isEmpty());
    }
    // Ranges at the group's edges and with fractions inside it print.
    EXPECT_FALSE(BatchPrint::rangeProblem(5, {QStringLiteral("5"), QStringLiteral("5")}));
    EXPECT_FALSE(BatchPrint::rangeProblem(5, {QStringLiteral("1.5"), QStringLiteral("2")}));
}

TEST_F(BatchPrintTest, AnEmptyGroupIsSaidAndNothingIsSetUpOrPrinted)
{
    files.writeMarker();
    files.handOver(BatchSource::GroupInFolderOrder);
    files.makeGroupFolder();
    ASSERT_TRUE(handOff.takeOverQuietly(dataFolder(), root()).has_value());
    ASSERT_TRUE(handOff.isGroup());
    printer.clearLog();
    EXPECT_EQ(print(BatchRange::all(0)).outcome, BatchPrint::Outcome::Refused);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions().first().text, QStringLiteral("このグループには登録がありません"));
    EXPECT_EQ(prompter.questions().first().icon, Prompter::Icon::Information);
    EXPECT_TRUE(printer.log().isEmpty());
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST_F(BatchPrintTest, TheOrderListDecidesTheOrderAndANameWithoutMarkGivesAnEmptyPage)
{
    files.writeMarker();
    files.handOver(BatchSource::GroupInListOrder);
    files.addEntry(QStringLiteral("■a"), kFiveNames[0]);
    files.addEntry(QStringLiteral("■b"), kFiveNames[1]);
    files.addEntry(QStringLiteral("■c"), kFiveNames[2]);
    files.writeOrderList({QStringLiteral("■c"), QStringLiteral("空き"), QStringLiteral("■a")});
    ASSERT_EQ(handOff.takeOverQuietly(dataFolder(), root()), std::nullopt);
    ASSERT_EQ(print(BatchRange::all(3)).outcome, BatchPrint::Outcome::Printed);
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(namesOnPages(savedJob(0)), (QStringList{kFiveNames[2], QString(), kFiveNames[0]}));
}

// The order list as the address book may leave it: missing, shorter than the group, naming
// only some entries, or full with a line that names no entry. Every entry the list does not
// name prints after the listed ones in folder order unless the list has a line for every entry;
// only a line that is there and names no entry gives an empty page; the progress counts the
// pages printed.
TEST_F(BatchPrintTest, TheOrderListDecidesWhatPrintsWhereWhateverItsLength)
{
    const QString a = kFiveNames[0], b = kFiveNames[1], c = kFiveNames[2];
    const struct {
        const char* what;
        std::optional<QStringList> list;
        QStringList pages;
    } cases[] = {
        {"no list", std::nullopt, {a, b, c}},
        {"an empty list", QStringList{}, {a, b, c}},
        {"names two", QStringList{"■b", "■a"}, {b, a, c}},
        {"names one", QStringList{"■c"}, {c, a, b}},
        {"a short list with a line naming nothing", QStringList{"空き", "■c"}, {QString(), c, a, b}},
        {"full with a line naming nothing", QStringList{"■c", "空き", "■a"}, {c, QString(), a}},
        {"longer than the group", QStringList{"■b", "■c", "■a", "■b"}, {b, c, a}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(QDir(dir.path()).removeRecursively());
        files.listGroupOf({a, b, c});
        if (k.list)
            files.writeOrderList(*k.list);
        GroupHandOff group(document, prompter);
        ASSERT_EQ(group.takeOverQuietly(dataFolder(), root()), std::nullopt);
        ASSERT_EQ(group.size(), k.pages.size());
        QStringList told;
        const auto progress = [&](int done, int count) {
            told << BatchPrint::progressText(done, count);
            return true;
        };
        const QString pdf = dir.filePath(QStringLiteral("group.pdf"));
        const BatchPrint::Result result = BatchPrint::run(document, group, printer, engine, prompter, autoOne(),
                                                          BatchRange::all(group.size()), root(), progress, pdf);
        ASSERT_EQ(result.outcome, BatchPrint::Outcome::Printed);
        EXPECT_EQ(namesOnPages(pdf), k.pages);
        const QString last = QStringLiteral("印刷中 %1 / %1").arg(k.pages.size());
        EXPECT_EQ(told.value(told.size() - 1), last);
        EXPECT_EQ(told.value(told.size() - 2), last);
    }
}

TEST_F(BatchPrintTest, TheSquareEnvelopeLaysEveryEntryOutAsASinglePrintOfItDoes)
{
    takeOverFive();
    document.setPaper(PaperCatalogue::kSquareEnvelope2);
    ASSERT_EQ(print({QStringLiteral("2"), QStringLiteral("4")}).outcome, BatchPrint::Outcome::Printed);
    const QString batch = savedJob(0);
    ASSERT_EQ(test::PdfPageCount(batch), 3);
    // The set-up's A4 size held for the whole run, and the paper keeps its own size after it.
    EXPECT_EQ(document.PaperWidthMm(), 240);
    EXPECT_EQ(document.PaperHeightMm(), 332);

    for (int entry = 2; entry <= 4; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_EQ(handOff.select(entry - 1), std::nullopt);
        const QString single = dir.filePath(QStringLiteral("single%1.pdf").arg(entry));
        ASSERT_EQ(PrintCommand::run(document, printer, engine, autoOne(), root(), single), std::nullopt);
        // Compared as text, so a failure shows the boxes.
        const auto boxes = [](const QString& pdf, int page) {
            return test::PdfPageWordBoxes(pdf, page).join(QLatin1Char('\n')).toStdString();
        };
        const std::string words = boxes(batch, entry - 1);
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(words, boxes(single, 1));
        // Laid out as on an A4 sheet, not on the envelope's own 240 x 332 mm.
        EXPECT_EQ(words, boxes(layoutOnSheet(210, 297), 1));
        EXPECT_NE(words, boxes(layoutOnSheet(240, 332), 1));
    }
}

TEST_F(BatchPrintTest, ProgressIsToldPerEntryAndACancelSubmitsNothing)
{
    takeOverFive();
    QStringList told;
    const auto record = [&](int done, int count) {
        told << BatchPrint::progressText(done, count);
        return true;
    };
    ASSERT_EQ(print({QStringLiteral("2"), QStringLiteral("4")}, record).outcome, BatchPrint::Outcome::Printed);
    EXPECT_EQ(told, (QStringList{"印刷中 1 / 3", "印刷中 2 / 3", "印刷中 3 / 3", "印刷中 3 / 3"}));

    // A cancel before any entry, in the middle, and after the last entry but before the hand-over.
    for (const int cancelAt : {0, 2, 5}) {
        SCOPED_TRACE(cancelAt);
        const auto cancel = [&](int done, int) { return done < cancelAt; };
        EXPECT_EQ(print(BatchRange::all(5), cancel).outcome, BatchPrint::Outcome::Cancelled);
        EXPECT_EQ(printer.jobs().size(), 1);
    }
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(BatchPrintTest, AnEntryThatVanishedStopsTheRunNamingItAndSubmitsNothing)
{
    takeOverFive();
    ASSERT_TRUE(QFile::remove(files.entryPath(QStringLiteral("■3"))));
    const BatchPrint::Result result = print(BatchRange::all(5));
    EXPECT_EQ(result.outcome, BatchPrint::Outcome::Failed);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->what, Error::What::ReadEntry);
    EXPECT_TRUE(result.error->message().contains(QStringLiteral("■3"))) << result.error->message().toStdString();
    EXPECT_TRUE(printer.jobs().isEmpty());
    // The inputs hold again the entry shown before the run.
    EXPECT_EQ(document.Text1(4), kFiveNames[0]);
}

// An entry deleted in the address book after the hand-over: the check lists it by its place
// and file name, it gets no page, and the rest print when the answer is to print.
TEST_F(BatchPrintTest, WithACheckAnEntryThatVanishedIsAProblemAndTheRestCanPrint)
{
    takeOverFive();
    ASSERT_TRUE(QFile::remove(files.entryPath(QStringLiteral("■3"))));
    QList<QList<PrintProblem>> answered;
    bool printAnyway = false;
    const PageCheck check{nullptr, [&](const QList<PrintProblem>& problems) {
                              answered << problems;
                              return printAnyway;
                          }};
    const auto run = [&](const BatchRange& range) {
        return BatchPrint::run(document, handOff, printer, engine, prompter, autoOne(), range, root(), {}, QString(), check);
    };
    EXPECT_EQ(run(BatchRange::all(5)).outcome, BatchPrint::Outcome::Held);
    ASSERT_EQ(answered.size(), 1);
    ASSERT_EQ(answered[0].size(), 1);
    EXPECT_EQ(answered[0][0].position, 3);
    EXPECT_EQ(answered[0][0].name, QStringLiteral("■3"));
    EXPECT_EQ(answered[0][0].message, (Error{Error::What::ReadEntry, files.entryPath(QStringLiteral("■3")), QString()}.message()));
    EXPECT_TRUE(printer.jobs().isEmpty());

    // The progress counts the four pages printed.
    printAnyway = true;
    QStringList told;
    const BatchPrint::Result printed =
        BatchPrint::run(document, handOff, printer, engine, prompter, autoOne(), BatchRange::all(5), root(),
                        [&](int done, int count) {
                            told << BatchPrint::progressText(done, count);
                            return true;
                        },
                        QString(), check);
    EXPECT_EQ(printed.outcome, BatchPrint::Outcome::Printed);
    EXPECT_EQ(told, (QStringList{"印刷中 1 / 4", "印刷中 2 / 4", "印刷中 3 / 4", "印刷中 3 / 4", "印刷中 4 / 4",
                                 "印刷中 4 / 4"}));
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(namesOnPages(savedJob(0)), (QStringList{kFiveNames[0], kFiveNames[1], kFiveNames[3], kFiveNames[4]}));

    // A range of nothing but the vanished entry has no page to send.
    const BatchPrint::Result alone = run({QStringLiteral("3"), QStringLiteral("3")});
    EXPECT_EQ(alone.outcome, BatchPrint::Outcome::Failed);
    ASSERT_TRUE(alone.error.has_value());
    EXPECT_EQ(alone.error->what, Error::What::ReadEntry);
    EXPECT_EQ(printer.jobs().size(), 1);
}

// The order list's first name is gone before the take-over without a window: the take-over
// leaves it to the print, which lists it and prints the others.
TEST_F(BatchPrintTest, AFirstEntryGoneBeforeTheQuietTakeOverIsLeftToTheCheck)
{
    files.listGroupOf(kFiveNames.mid(0, 3));
    files.writeOrderList({QStringLiteral("■c"), QStringLiteral("■a"), QStringLiteral("■b")});
    ASSERT_TRUE(QFile::remove(files.entryPath(QStringLiteral("■c"))));
    ASSERT_EQ(handOff.takeOverQuietly(dataFolder(), root()), std::nullopt);
    ASSERT_EQ(handOff.size(), 2);
    QList<PrintProblem> answered;
    const PageCheck check{nullptr, [&](const QList<PrintProblem>& problems) {
                              answered = problems;
                              return true;
                          }};
    const QString pdf = dir.filePath(QStringLiteral("group.pdf"));
    EXPECT_EQ(BatchPrint::run(document, handOff, printer, engine, prompter, autoOne(), BatchRange::all(2), root(), {},
                              pdf, check)
                  .outcome,
              BatchPrint::Outcome::Printed);
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered[0].position, 1);
    EXPECT_EQ(answered[0].name, QStringLiteral("■c"));
    EXPECT_EQ(namesOnPages(pdf), QStringList{kFiveNames[0]});
}

TEST_F(BatchPrintTest, TheDocumentCanGoToAFileInsteadOfThePrinter)
{
    takeOverFive();
    const QString path = dir.filePath(QStringLiteral("group.pdf"));
    const BatchPrint::Result result =
        BatchPrint::run(document, handOff, printer, engine, prompter, autoOne(), BatchRange::all(5), root(), {}, path);
    ASSERT_EQ(result.outcome, BatchPrint::Outcome::Printed);
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_EQ(namesOnPages(path), kFiveNames);
}

}  // namespace
}  // namespace quenby
