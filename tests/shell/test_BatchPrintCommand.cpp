#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "print/FormPrt.h"
#include "senders/GroupHandOff.h"
#include "shell/BatchPrintCommand.h"
#include "shell/Form1Harness.h"
#include "shell/PrintProblemsDialog.h"
#include "support/GroupFiles.h"
#include "support/PdfTools.h"

using namespace quenby;

namespace {

// The group command on a started window: a group of five taken over, the window's print dialog
// answered by the test, and every progress dialog the run shows watched while it runs.
class BatchPrintCommandTest : public Form1Harness {
protected:
    void SetUp() override
    {
        Form1Harness::SetUp();
        Form1& form = start();
        activate(form);
        files = std::make_unique<test::GroupFiles>(form.document().DataFolder(), form.document().SuiteRoot());
        files->groupOf(test::kFiveNames);
        handOff = std::make_unique<GroupHandOff>(form.document(), prompter);
        ASSERT_EQ(handOff->takeOverQuietly(form.document().DataFolder(), form.document().SuiteRoot()), std::nullopt);
        connect();
    }

    void connect()
    {
        QObject::connect(m_form.get(), &Form1::previewRedrawn, [this] { ++previewRedraws; });
    }

    // Runs the command; inDialog acts on the print dialog and then presses "印刷開始";
    // whileRunning is called with the progress dialog at every turn of the event loop.
    void runCommand(const std::function<void(FormPrt&)>& inDialog = {},
                    const std::function<void(QProgressDialog&)>& whileRunning = {})
    {
        Form1& form = *m_form;
        FormPrt& dialog = form.printDialog();
        QTimer::singleShot(0, &form, [&] {
            if (inDialog)
                inDialog(dialog);
            QTest::mouseClick(dialog.CommandPrt(0), Qt::LeftButton);
        });
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QProgressDialog* progress : form.findChildren<QProgressDialog*>()) {
                if (!progress->isVisible())
                    continue;
                labels << progress->labelText();
                modal = progress->windowModality() == Qt::ApplicationModal;
                if (whileRunning)
                    whileRunning(*progress);
            }
        });
        watch.start(0);
        BatchPrintCommand command(&form, form.document(), *handOff, printer, engine, form.environment(), prompter);
        command.setPreviewHold([&form](bool held) { form.holdPreview(held); });
        command.onStarted([this](const QString& printerName, int sheets) {
            started << QStringLiteral("%1 %2").arg(printerName).arg(sheets);
        });
        previewRedraws = 0;
        command.run(dialog);
    }

    // Answers the dialog of the check's problems once it shows: its lines into problemLines,
    // then act on it, which should close it.
    void answerProblems(std::function<void(PrintProblemsDialog&)> act)
    {
        QObject::connect(&m_answer, &QTimer::timeout, [this, act] {
            auto* asked = m_form->findChild<PrintProblemsDialog*>();
            if (!asked || !asked->isVisible() || !problemLines.isEmpty())
                return;
            for (int row = 0; row < asked->problemList()->count(); ++row)
                problemLines << asked->problemList()->item(row)->text();
            act(*asked);
        });
        m_answer.start(0);
    }

    QString savedJob(qsizetype index)
    {
        const QString path = m_folder.filePath(QStringLiteral("job%1.pdf").arg(index));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(printer.jobs().at(index).pdf);
        return path;
    }

    std::unique_ptr<test::GroupFiles> files;
    std::unique_ptr<GroupHandOff> handOff;
    int previewRedraws = 0;
    QStringList labels;
    bool modal = false;
    QStringList problemLines;
    QStringList started;  // "printer sheets" of every print the print system took

private:
    QTimer m_answer;
};

TEST_F(BatchPrintCommandTest, TheWholeGroupPrintsInOneJobWithProgressAndThePreviewDrawnOnceAtTheEnd)
{
    ASSERT_EQ(handOff->next(), std::nullopt);
    runCommand();
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString pdf = savedJob(0);
    ASSERT_EQ(test::PdfPageCount(pdf), 5);
    for (int page = 1; page <= 5; ++page)
        EXPECT_TRUE(test::PdfPageText(pdf, page).contains(test::kFiveNames[page - 1])) << page;
    // The run turned the event loop while it printed, behind a modal progress dialog.
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first(), QStringLiteral("印刷中 1 / 5"));
    EXPECT_TRUE(modal);
    // Five entries were loaded, and the preview was drawn once, with the entry it showed before.
    EXPECT_EQ(previewRedraws, 1);
    EXPECT_EQ(m_form->Text1(4)->text(), test::kFiveNames[1]);
    EXPECT_EQ(handOff->selected(), 1);
    EXPECT_TRUE(prompter.questions().isEmpty());
    // The window is told the print went, with its sheets, instead of a box.
    EXPECT_EQ(started, QStringList{QStringLiteral("Recorder 5")});
    // No progress dialog stays behind.
    for (QProgressDialog* progress : m_form->findChildren<QProgressDialog*>())
        EXPECT_FALSE(progress->isVisible());
}

// The third entry's code has five digits: after the last entry one dialog lists it by place and
// name, its button shows that entry in the preview, and "中止" sends nothing.
TEST_F(BatchPrintCommandTest, AProblemOfAnEntryIsListedAndItsEntryShownBeforeAnythingPrints)
{
    ASSERT_FALSE(test::GroupFiles::record(test::kFiveNames[2], QStringLiteral("12-345")).writeFile(files->entryPath(QStringLiteral("■3"))));
    QString shownName;
    int redrawsWhenShown = -1;
    bool progressShownMeanwhile = false;
    answerProblems([&](PrintProblemsDialog& asked) {
        for (QProgressDialog* progress : m_form->findChildren<QProgressDialog*>())
            progressShownMeanwhile |= progress->isVisible();
        const int before = previewRedraws;
        asked.problemList()->setCurrentRow(0);
        asked.showButton()->click();
        shownName = m_form->Text1(4)->text();
        redrawsWhenShown = previewRedraws - before;
        asked.stopButton()->click();
    });
    runCommand();
    EXPECT_EQ(problemLines, QStringList{QStringLiteral("3 上田三郎: 郵便番号「12-345」が7桁の数字ではありません")});
    EXPECT_FALSE(progressShownMeanwhile);
    EXPECT_EQ(shownName, test::kFiveNames[2]);
    EXPECT_GE(redrawsWhenShown, 1) << "the preview follows the entry shown";
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(BatchPrintCommandTest, CancellingTheProgressSubmitsNothingAndSaysNothing)
{
    // Cancelled once the run has moved past the first entry.
    const AddressDocument& document = m_form->document();
    runCommand({}, [&](QProgressDialog& progress) {
        if (document.Text1(4) != test::kFiveNames[0])
            progress.cancel();
    });
    EXPECT_FALSE(labels.isEmpty());
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(prompter.questions().isEmpty());
    // The hold is let go: the entry shown before the run is shown again, once.
    EXPECT_EQ(document.Text1(4), test::kFiveNames[0]);
    EXPECT_EQ(previewRedraws, 1);
}

TEST_F(BatchPrintCommandTest, AWrongRangeIsSaidBeforeAnySetUpAndShowsNoProgress)
{
    printer.clearLog();
    runCommand([](FormPrt& dialog) {
        QTest::mouseClick(dialog.OptionSE(1), Qt::LeftButton);
        dialog.TextSE(0)->setText(QStringLiteral("3"));
        dialog.TextSE(1)->setText(QStringLiteral("2"));
    });
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions().first().text, QStringLiteral("範囲指定が正しくありません"));
    EXPECT_EQ(prompter.questions().first().title, QStringLiteral("Quenby[Vorliskアプリ]"));
    EXPECT_EQ(prompter.questions().first().icon, Prompter::Icon::Information);
    EXPECT_TRUE(labels.isEmpty());
    EXPECT_TRUE(printer.jobs().isEmpty());
    for (const QString& step : printer.log())
        EXPECT_FALSE(step.startsWith(QStringLiteral("user size")) || step.startsWith(QStringLiteral("orientation")))
            << step.toStdString();
}

TEST_F(BatchPrintCommandTest, ARangePrintsItsEntriesOnly)
{
    runCommand([](FormPrt& dialog) {
        QTest::mouseClick(dialog.OptionSE(1), Qt::LeftButton);
        dialog.TextSE(0)->setText(QStringLiteral("2"));
        dialog.TextSE(1)->setText(QStringLiteral("4"));
    });
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString pdf = savedJob(0);
    ASSERT_EQ(test::PdfPageCount(pdf), 3);
    EXPECT_TRUE(test::PdfPageText(pdf, 1).contains(test::kFiveNames[1]));
    EXPECT_EQ(labels.value(0), QStringLiteral("印刷中 1 / 3"));
}

// An entry deleted in the address book while the window is open: the check lists it by its
// name with the other problems, and "印刷する" prints the rest.
TEST_F(BatchPrintCommandTest, AVanishedEntryIsListedByNameAndTheRestCanPrint)
{
    ASSERT_TRUE(QFile::remove(files->entryPath(QStringLiteral("■4"))));
    answerProblems([](PrintProblemsDialog& asked) { asked.printButton()->click(); });
    runCommand();
    ASSERT_EQ(problemLines.size(), 1);
    EXPECT_TRUE(problemLines.first().startsWith(QStringLiteral("4 ■4: "))) << problemLines.first().toStdString();
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString pdf = savedJob(0);
    ASSERT_EQ(test::PdfPageCount(pdf), 4);
    for (const int page : {1, 2, 3, 4})
        EXPECT_TRUE(test::PdfPageText(pdf, page).contains(test::kFiveNames[page < 4 ? page - 1 : 4])) << page;
    EXPECT_TRUE(prompter.questions().isEmpty());
}

}  // namespace
