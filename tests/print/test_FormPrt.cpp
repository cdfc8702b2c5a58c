/*
 * Tests of the print dialog FormPrt through the FormPrtHarness fixture. Each test first sets up
 * the fake printer, prompter, launcher and settings file. It then calls run(), which shows form()
 * and hands it to a lambda; the lambda must close the dialog, and run() returns true only when
 * printing was started. form() is one dialog for the whole test, and its opening steps (reading
 * the settings, listing printers) run only once. prepareBatchPrint or prepareSinglePrint, called
 * before run(), decides whether the range or the copies controls are shown.
 */
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include "base/Cp932.h"
#include "print/FormPrtHarness.h"
#include "support/FileBytes.h"
#include "support/RootFiles.h"

namespace quenby {
namespace {

using test::FileBytes;
using test::WriteFileBytes;
using FormPrtTest = FormPrtHarness;

// The paper list expected for the fake "Office" printer. The driver's papers start at index 4, as
// LongPaperNamesAreTakenWhole shows. Each paper reads as its number padded to three digits, a
// space, then its name.
const QStringList kOfficeItems = {"000 Auto-1", "000 Auto-2", "000 Auto-3", "000 NoSetting",
                                  "009 A4",     "043 はがき", "300 はがき（フチなし）"};

// Checks the dialog as built, before it is ever run: captions, colour, input limits, default
// button, hidden controls and title-bar buttons.
TEST_F(FormPrtTest, EveryControlWithItsCaption)
{
    FormPrt& dialog = form();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷"));
    // Pairs each control's shown text with its expected caption; the caption is kept as UTF-8
    // bytes and converted for the comparison.
    const struct {
        QString shown;
        const char* caption;
    } captions[] = {
        {dialog.LabelPrt(0)->text(), "プリンタ名"},
        {dialog.LabelF1()->text(), "フチなし印刷機能・フィットページ印刷機能はOFFにしておいて下さい（標準印刷にする）→"},
        {dialog.Command2()->text(), "プロパティ"},
        {dialog.LabelPrt(2)->text(), "用紙指定"},
        {dialog.LabelPrt(1)->text(), "印刷部数"},
        {dialog.TextPrt()->text(), "1"},
        {dialog.CommandC(0)->text(), "▲"},
        {dialog.CommandC(1)->text(), "▼"},
        {dialog.OptionSE(0)->text(), "すべて"},
        {dialog.OptionSE(1)->text(), "範囲指定"},
        {dialog.LabelSE()->text(), "～"},
        {dialog.CommandPrt(0)->text(), "印刷開始"},
        {dialog.CommandPrt(1)->text(), "キャンセル"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(c.shown, QString::fromUtf8(c.caption));
    // Polish first, so the palette read on the next line already holds any styling applied at
    // polish time.
    dialog.LabelF1()->ensurePolished();
    EXPECT_EQ(dialog.LabelF1()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(dialog.TextPrt()->maxLength(), 3);
    EXPECT_FALSE(dialog.ComboPrt()->isEditable());
    EXPECT_FALSE(dialog.ComboPSL()->isEditable());
    EXPECT_TRUE(dialog.CommandPrt(0)->isDefault());
    EXPECT_TRUE(dialog.OptionSE(0)->isChecked());
    // isHidden is used rather than isVisible because the dialog is not shown yet, and every
    // unshown widget reports isVisible false; these controls were hidden explicitly.
    for (QWidget* batchOnly : {static_cast<QWidget*>(dialog.OptionSE(0)), static_cast<QWidget*>(dialog.OptionSE(1)),
                               static_cast<QWidget*>(dialog.TextSE(0)), static_cast<QWidget*>(dialog.TextSE(1)),
                               static_cast<QWidget*>(dialog.LabelSE())})
        EXPECT_TRUE(batchOnly->isHidden());
    // The range start box stays disabled while OptionSE(0) is checked;
    // BatchModeShowsTheRangeInsteadOfTheCopies enables it through OptionSE(1).
    EXPECT_FALSE(dialog.TextSE(0)->isEnabled());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.Shape1()->isAncestorOf(dialog.Label1()));
}

TEST_F(FormPrtTest, OpeningChoosesTheCurrentPrinterAndListsItsPapers)
{
    run([](FormPrt& dialog) {
        EXPECT_EQ(items(dialog.ComboPrt()), QStringList({"Office", "PDF"}));
        EXPECT_EQ(dialog.ComboPrt()->currentText(), QStringLiteral("Office"));
        EXPECT_EQ(items(dialog.ComboPSL()), kOfficeItems);
        // With no settings file, the first item is chosen.
        EXPECT_EQ(dialog.ComboPSL()->currentIndex(), 0);
        // The later of two 100 x 148 mm papers.
        EXPECT_EQ(dialog.PostcardPaperNumber(), 300);
        // The note is the constant kNote, eight lines joined by CRLF.
        EXPECT_EQ(dialog.Label1()->text(), FormPrt::kNote);
        EXPECT_EQ(dialog.Label1()->text().split(QStringLiteral("\r\n")).size(), 8);
        clickStart(dialog);
    });
    // A normal opening asks nothing.
    EXPECT_TRUE(prompter.questions().isEmpty());
    // The current printer was not chosen again.
    EXPECT_FALSE(printer.log().contains(QStringLiteral("printer Office")));
}

TEST_F(FormPrtTest, TheSavedChoicesArePreferred)
{
    // The settings file holds the printer on its first line, the paper item on its second, then
    // three empty lines: the five lines that cancelling writes.
    WriteFileBytes(settingsPath(), "PDF\r\n009 A4\r\n\r\n\r\n\r\n");
    run([](FormPrt& dialog) {
        EXPECT_EQ(dialog.ComboPrt()->currentText(), QStringLiteral("PDF"));
        EXPECT_EQ(dialog.ComboPSL()->currentText(), QStringLiteral("009 A4"));
        // No item of the PDF printer is a postcard paper, so the number is 0.
        EXPECT_EQ(dialog.PostcardPaperNumber(), 0);
        clickStart(dialog);
    });
    // Choosing the saved printer also makes it current on the fake.
    EXPECT_EQ(printer.currentPrinter(), QStringLiteral("PDF"));
}

// Each saved printer here is missing from the list except in the comma case. The saved paper item
// is kept only if the current printer lists the same text; otherwise the first item is chosen.
TEST_F(FormPrtTest, AGonePrinterFallsBackToTheCurrentOne)
{
    const struct {
        QByteArray file;
        const char* setting;
    } cases[] = {
        {"Gone\r\n043 はがき\r\n", "043 はがき"},  // the same item exists on the current printer
        {"Gone\r\n069 往復はがき\r\n", "000 Auto-1"},
        {"Office,2F\r\n043 はがき\r\n", "043 はがき"},  // read up to the comma: "Office"
        {"Gone\r\n", "000 Auto-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.constData());
        // Reset on every pass, so that each case starts from Office as the current printer.
        printer.setCurrentPrinter(QStringLiteral("Office"));
        // The file is written in CP932, with unmappable characters replaced by '?', because that
        // is the encoding the dialog reads.
        WriteFileBytes(settingsPath(), EncodeCp932(QString::fromUtf8(c.file), Unmappable::Question));
        // A new dialog for each case: form() runs its opening steps only once, so a rewritten file
        // would not be read again.
        FormPrt dialog(printer, prompter, launcher, dataFolder(), QStringLiteral("quenby"));
        // Queued with a zero delay, so the cancel runs once run() has started its event loop and
        // does not block it.
        QTimer::singleShot(0, &dialog, [&] { clickCancel(dialog); });
        dialog.run();
        EXPECT_EQ(dialog.ComboPrt()->currentText(), QStringLiteral("Office"));
        EXPECT_EQ(dialog.ComboPSL()->currentText(), QString::fromUtf8(c.setting));
    }
}

// Switching printer makes the new one current on the fake, rebuilds the paper list and resets the
// choice to index 0. Switching back gives Office's postcard number 300 again.
TEST_F(FormPrtTest, ChoosingAnotherPrinterMakesItCurrentAndStartsAgainAtAuto1)
{
    run([&](FormPrt& dialog) {
        // Index 5 of kOfficeItems is "043 はがき". It is dropped when the printer changes.
        dialog.ComboPSL()->setCurrentIndex(5);
        dialog.ComboPrt()->setCurrentIndex(1);
        EXPECT_EQ(printer.currentPrinter(), QStringLiteral("PDF"));
        EXPECT_EQ(items(dialog.ComboPSL()), QStringList({"000 Auto-1", "000 Auto-2", "000 Auto-3", "000 NoSetting", "009 A4"}));
        EXPECT_EQ(dialog.ComboPSL()->currentText(), QStringLiteral("000 Auto-1"));
        EXPECT_EQ(dialog.PostcardPaperNumber(), 0);
        dialog.ComboPrt()->setCurrentIndex(0);
        EXPECT_EQ(dialog.PostcardPaperNumber(), 300);
        clickStart(dialog);
    });
    // One log entry per switch, in order; the opening printer Office is never chosen again.
    EXPECT_EQ(printer.log(), QStringList({"printer PDF", "printer Office"}));
}

// PDF is still listed but can no longer be chosen. The combo goes back to Office, Office stays
// current, and one message names the missing printer.
TEST_F(FormPrtTest, APrinterRemovedMeanwhileIsNotShownAsChosen)
{
    printer.vanish(QStringLiteral("PDF"));
    run([&](FormPrt& dialog) {
        dialog.ComboPrt()->setCurrentIndex(1);
        EXPECT_EQ(dialog.ComboPrt()->currentText(), QStringLiteral("Office"));
        EXPECT_EQ(printer.currentPrinter(), QStringLiteral("Office"));
        EXPECT_EQ(items(dialog.ComboPSL()), kOfficeItems);
        clickStart(dialog);
    });
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions().first().text, QStringLiteral("プリンタ「PDF」が見つかりません。"));
    EXPECT_EQ(prompter.questions().first().title, QStringLiteral("印刷"));
}

// Cancel returns false and sets LabelBool to 1, yet both shown choices are still written out.
TEST_F(FormPrtTest, CancellingSavesBothChoicesShown)
{
    const bool start = run([](FormPrt& dialog) {
        dialog.ComboPSL()->setCurrentIndex(5);
        clickCancel(dialog);
    });
    EXPECT_FALSE(start);
    EXPECT_EQ(form().LabelBool(), 1);
    // "043 はがき" in CP932, five lines.
    EXPECT_EQ(FileBytes(settingsPath()), QByteArray("Office\r\n043 \x82\xCD\x82\xAA\x82\xAB\r\n\r\n\r\n\r\n"));
}

// When listing printers fails, the combo is empty. Neither starting nor a second run that cancels
// overwrites the saved file.
TEST_F(FormPrtTest, WithoutAPrinterListTheSavedChoiceIsKept)
{
    const QByteArray saved("PDF\r\n009 A4\r\n\r\n\r\n\r\n");
    WriteFileBytes(settingsPath(), saved);
    printer.failPrinterList(Error{Error::What::NoPrintSystem, QString(), QStringLiteral("Connection refused")});
    run([](FormPrt& dialog) {
        EXPECT_EQ(dialog.ComboPrt()->count(), 0);
        clickStart(dialog);
    });
    run([](FormPrt& dialog) { clickCancel(dialog); });
    EXPECT_EQ(FileBytes(settingsPath()), saved);
}

// Without a data folder the dialog has nowhere to keep its choices: it reads and writes no
// settings file, in the root or anywhere else, and says nothing (start-up has said it).
TEST_F(FormPrtTest, WithoutADataFolderNothingIsReadOrWritten)
{
    // A snapshot of the root path, compared afterwards to detect any file written there.
    const QStringList inTheRoot = {QStringLiteral("/zrprtquenby")};
    const QList<test::FileState> before = test::Snapshot(inTheRoot);
    withoutDataFolder = true;
    run([](FormPrt& dialog) {
        EXPECT_EQ(dialog.ComboPrt()->currentText(), QStringLiteral("Office"));
        clickCancel(dialog);
    });
    EXPECT_TRUE(test::Snapshot(inTheRoot) == before) << "something was written in the root";
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
    EXPECT_TRUE(prompter.questions().isEmpty());
    // Removes anything created there even when the check above failed, so later tests start clean.
    test::RemoveNewFiles(inTheRoot, before);
}

// Each way of closing, with the LabelBool it leaves. Only the start button and Enter make run()
// return true.
TEST_F(FormPrtTest, StartCancelEscapeEnterAndTheCloseBox)
{
    const struct {
        const char* how;
        std::function<void(FormPrt&)> close;
        int labelBool;
    } cases[] = {
        {"印刷開始", [](FormPrt& d) { clickStart(d); }, 0},
        {"Enter", [](FormPrt& d) { QTest::keyClick(d.TextPrt(), Qt::Key_Return); }, 0},
        {"キャンセル", [](FormPrt& d) { clickCancel(d); }, 1},
        {"Esc", [](FormPrt& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 1},
        {"close box", [](FormPrt& d) { d.close(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Removed first, so the check below proves that this particular close wrote the file.
        QFile::remove(settingsPath());
        EXPECT_EQ(run(c.close), c.labelBool == 0);
        EXPECT_EQ(form().LabelBool(), c.labelBool);
        EXPECT_TRUE(QFile::exists(settingsPath()));
    }
}

TEST_F(FormPrtTest, MadeOnceThenOnlyHiddenAndShown)
{
    // Index 1 is PDF. Index 4 in PDF's list is "009 A4", and the second run expects it to be kept.
    run([](FormPrt& dialog) {
        dialog.ComboPrt()->setCurrentIndex(1);
        dialog.ComboPSL()->setCurrentIndex(4);
        clickCancel(dialog);
    });
    // A changed file is not read again: the opening steps ran once.
    WriteFileBytes(settingsPath(), "Office\r\n000 Auto-3\r\n");
    run([](FormPrt& dialog) {
        EXPECT_EQ(dialog.ComboPrt()->currentText(), QStringLiteral("PDF"));
        EXPECT_EQ(dialog.ComboPSL()->currentText(), QStringLiteral("009 A4"));
        clickStart(dialog);
    });
}

// With no printers, both combos are empty. Start still returns true after one critical message
// with an OK button.
TEST_F(FormPrtTest, NoPrinterInstalled)
{
    printer.removeAllPrinters();
    const bool start = run([](FormPrt& dialog) {
        EXPECT_EQ(dialog.ComboPrt()->count(), 0);
        EXPECT_EQ(dialog.ComboPSL()->count(), 0);
        clickStart(dialog);
    });
    EXPECT_TRUE(start);
    ASSERT_EQ(prompter.questions().size(), 1);
    const ScriptedPrompter::Question& message = prompter.questions().first();
    EXPECT_EQ(message.title, QStringLiteral("印刷"));
    EXPECT_EQ(message.text, QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません"));
    EXPECT_EQ(message.icon, Prompter::Icon::Critical);
    EXPECT_EQ(message.buttons, Prompter::Buttons::Ok);
}

// When asking for Office's papers fails, only kFixedItems are listed and no postcard number is
// set.
TEST_F(FormPrtTest, ADriverThatDoesNotAnswerLeavesTheFixedItems)
{
    printer.failPapersOf(QStringLiteral("Office"));
    run([](FormPrt& dialog) {
        EXPECT_EQ(items(dialog.ComboPSL()), FormPrt::kFixedItems);
        EXPECT_EQ(dialog.PostcardPaperNumber(), 0);
        clickStart(dialog);
    });
}

// Office's papers become these two. A four-digit number is shown unpadded with the full 64-letter
// name, while 7 is padded to "007".
TEST_F(FormPrtTest, LongPaperNamesAreTakenWhole)
{
    const QString name = QStringLiteral("A").repeated(64) + QStringLiteral("はがき");
    printer.addPrinter(QStringLiteral("Office"), {{1234, name, QStringLiteral("custom_x"), 90, 90, {}},
                                                   {7, QStringLiteral("B5"), QStringLiteral("na_x"), 1, 1, {}}});
    run([&](FormPrt& dialog) {
        EXPECT_EQ(dialog.ComboPSL()->itemText(4), QStringLiteral("1234 ") + name);
        EXPECT_EQ(dialog.ComboPSL()->itemText(5), QStringLiteral("007 B5"));
        clickStart(dialog);
    });
}

// Command2 opens the address the fake printer gives as its web page, through the launcher, with no
// message.
TEST_F(FormPrtTest, PropertiesOpenThePrintersWebPageWithoutADesktopDialog)
{
    run([](FormPrt& dialog) {
        QTest::mouseClick(dialog.Command2(), Qt::LeftButton);
        clickCancel(dialog);
    });
    ASSERT_EQ(launcher.urls().size(), 1);
    EXPECT_EQ(launcher.urls().first(), printer.webPage(QStringLiteral("Office")));
    EXPECT_TRUE(prompter.questions().isEmpty());

    // When the launcher fails, one message appears and it names the printer.
    launcher.failEverything();
    run([](FormPrt& dialog) {
        QTest::mouseClick(dialog.Command2(), Qt::LeftButton);
        clickCancel(dialog);
    });
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_TRUE(prompter.questions().first().text.contains(QStringLiteral("Office")));
}

// After prepareBatchPrint(5), the range replaces the copies and runs from 1 to 5. Choosing
// OptionSE(1) enables both boxes. Going back to OptionSE(0) refills 1 and 5 and disables them.
TEST_F(FormPrtTest, BatchModeShowsTheRangeInsteadOfTheCopies)
{
    FormPrt& dialog = form();
    dialog.prepareBatchPrint(5);
    run([](FormPrt& d) {
        for (QWidget* copies : {static_cast<QWidget*>(d.TextPrt()), static_cast<QWidget*>(d.CommandC(0)),
                                static_cast<QWidget*>(d.CommandC(1))})
            EXPECT_FALSE(copies->isVisible());
        for (QWidget* range : {static_cast<QWidget*>(d.OptionSE(0)), static_cast<QWidget*>(d.OptionSE(1)),
                               static_cast<QWidget*>(d.TextSE(0)), static_cast<QWidget*>(d.TextSE(1)),
                               static_cast<QWidget*>(d.LabelSE())})
            EXPECT_TRUE(range->isVisible());
        EXPECT_TRUE(d.OptionSE(0)->isChecked());
        EXPECT_EQ(d.TextSE(0)->text(), QStringLiteral("1"));
        EXPECT_EQ(d.TextSE(1)->text(), QStringLiteral("5"));
        EXPECT_FALSE(d.TextSE(0)->isEnabled());

        QTest::mouseClick(d.OptionSE(1), Qt::LeftButton);
        EXPECT_TRUE(d.TextSE(0)->isEnabled());
        EXPECT_TRUE(d.TextSE(1)->isEnabled());
        d.TextSE(0)->setText(QStringLiteral("2"));
        d.TextSE(1)->setText(QStringLiteral("4"));
        QTest::mouseClick(d.OptionSE(0), Qt::LeftButton);
        EXPECT_FALSE(d.TextSE(1)->isEnabled());
        EXPECT_EQ(d.TextSE(0)->text(), QStringLiteral("1"));
        EXPECT_EQ(d.TextSE(1)->text(), QStringLiteral("5"));
        QTest::mouseClick(d.OptionSE(1), Qt::LeftButton);
        d.TextSE(0)->setText(QStringLiteral("2"));
        // Starting with the range chosen keeps the typed start (2) and the untouched end (5), as
        // the checks after run() show.
        clickStart(d);
    });
    EXPECT_EQ(dialog.TextSE(0)->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.TextSE(1)->text(), QStringLiteral("5"));
}

// The calibration page asked for from the batch panel: the dialog shows the copies again, and
// the next group's run takes its range back with every entry once.
TEST_F(FormPrtTest, ASinglePageAfterABatchAsksForCopiesAndTheNextBatchPrintsEachEntryOnce)
{
    FormPrt& dialog = form();
    // Collects the name of each control shown or hidden wrongly, so a failure lists them all at
    // once.
    const auto copiesShown = [](FormPrt& d) {
        QStringList wrong;
        for (QWidget* copies : {static_cast<QWidget*>(d.TextPrt()), static_cast<QWidget*>(d.CommandC(0)),
                                static_cast<QWidget*>(d.CommandC(1))})
            if (!copies->isVisible())
                wrong << copies->objectName() + QStringLiteral(" hidden");
        for (QWidget* range : {static_cast<QWidget*>(d.OptionSE(0)), static_cast<QWidget*>(d.OptionSE(1)),
                               static_cast<QWidget*>(d.TextSE(0)), static_cast<QWidget*>(d.TextSE(1)),
                               static_cast<QWidget*>(d.LabelSE())})
            if (range->isVisible())
                wrong << range->objectName() + QStringLiteral(" shown");
        return wrong;
    };
    dialog.prepareBatchPrint(5);
    run([](FormPrt& d) { clickStart(d); });
    dialog.prepareSinglePrint();
    run([&](FormPrt& d) {
        EXPECT_EQ(copiesShown(d), QStringList());
        EXPECT_TRUE(d.TextPrt()->isEnabled());
        EXPECT_TRUE(d.CommandC(0)->isEnabled());
        d.TextPrt()->setText(QStringLiteral("3"));
        clickStart(d);
    });
    // choice() reports the copies typed for the single page.
    EXPECT_EQ(dialog.choice().copiesText, QStringLiteral("3"));
    dialog.prepareBatchPrint(5);
    run([&](FormPrt& d) {
        EXPECT_FALSE(d.TextPrt()->isVisible());
        EXPECT_TRUE(d.OptionSE(0)->isVisible());
        clickStart(d);
    });
    // The next batch run puts copiesText back to "1", so each entry prints once.
    EXPECT_EQ(dialog.choice().copiesText, QStringLiteral("1"));
}

}  // namespace
}  // namespace quenby
