#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "print/FormPrt.h"
#include "shell/Form1Harness.h"
#include "shell/PictureButton.h"
#include "shell/PictureMSG.h"
#include "shell/PictureOption.h"
#include "shell/PrintNotice.h"
#include "shell/PrintProblemsDialog.h"

using namespace quenby;

namespace {

class Form1PrintTest : public Form1Harness {
protected:
    // An addressee the check before printing finds nothing wrong with.
    static void typeAddressee(Form1& form)
    {
        form.Text1(0)->setText(QStringLiteral("105-0011"));
        form.Text1(1)->setText(QStringLiteral("東京都港区芝公園4-2-8"));
        form.Text1(4)->setText(QStringLiteral("山田太郎"));
    }

    // Clicks the print button with a mouse button and, once the print dialog shows, presses one
    // of its buttons: 0 "印刷開始", 1 "キャンセル".
    void print(Form1& form, Qt::MouseButton mouse, int dialogButton)
    {
        bool dialogShown = false;
        QTimer::singleShot(0, &form, [&] {
            FormPrt* dialog = form.formPrt();
            ASSERT_NE(dialog, nullptr);
            dialogShown = dialog->isVisible();
            QTest::mouseClick(dialog->CommandPrt(dialogButton), Qt::LeftButton);
        });
        QTest::mouseClick(form.CommandOption(4), mouse);
        EXPECT_TRUE(dialogShown);
    }
};

TEST_F(Form1PrintTest, ThePrintButtonPrintsTheAddressOnTheScreen)
{
    Form1& form = start();
    activate(form);
    EXPECT_EQ(form.CommandOption(4)->toolTip(), QStringLiteral("印刷"));
    typeAddressee(form);

    print(form, Qt::LeftButton, 1);
    EXPECT_TRUE(printer.jobs().isEmpty()) << "cancel sends nothing";

    // Any mouse button runs the command.
    print(form, Qt::RightButton, 0);
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(printer.jobs()[0].pdf.startsWith("%PDF"));
    EXPECT_TRUE(prompter.questions().isEmpty());
}

// A card without name or address is checked before it prints: one dialog says so, and "中止"
// sends nothing where "印刷する" prints it all the same. Nothing is asked through the prompter.
TEST_F(Form1PrintTest, AnEmptyCardIsAskedAboutBeforeItPrints)
{
    Form1& form = start();
    activate(form);
    for (const bool printAnyway : {false, true}) {
        SCOPED_TRACE(printAnyway);
        QStringList listed;
        // Queued in the print dialog's answer, so it runs in the problems dialog's own loop.
        QTimer::singleShot(0, &form, [&] {
            QTimer::singleShot(0, &form, [&] {
                auto* asked = form.findChild<PrintProblemsDialog*>();
                ASSERT_NE(asked, nullptr);
                for (int row = 0; row < asked->problemList()->count(); ++row)
                    listed << asked->problemList()->item(row)->text();
                (printAnyway ? asked->printButton() : asked->stopButton())->click();
            });
            QTest::mouseClick(form.formPrt()->CommandPrt(0), Qt::LeftButton);
        });
        QTest::mouseClick(form.CommandOption(4), Qt::LeftButton);
        EXPECT_EQ(listed, QStringList{QStringLiteral("宛名がありません（名前も住所も空です）")});
        EXPECT_EQ(printer.jobs().size(), printAnyway ? 1 : 0);
    }
    EXPECT_TRUE(prompter.questions().isEmpty());
}

// A print that went is said on the window, with the printer and the sheets, and nothing has to
// be clicked away; a stopped queue is said in its box instead.
TEST_F(Form1PrintTest, APrintThatWentIsSaidOnTheWindowWithoutABox)
{
    Form1& form = start();
    activate(form);
    typeAddressee(form);
    PrintNotice* notice = form.printNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    form.printDialog().TextPrt()->setText(QStringLiteral("3"));
    print(form, Qt::LeftButton, 0);
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("印刷を開始しました（プリンタ「Recorder」、3 枚）"));
    EXPECT_TRUE(form.rect().contains(notice->geometry()));
    // An empty first page asked for by "newpage.*" comes out of the printer too.
    {
        QFile marker(environment().driveRoot + QStringLiteral("newpage.txt"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    form.printDialog().TextPrt()->setText(QStringLiteral("1"));
    print(form, Qt::LeftButton, 0);
    EXPECT_EQ(notice->text(), QStringLiteral("印刷を開始しました（プリンタ「Recorder」、2 枚）"));

    // Cancelled, nothing is said; a stopped queue says it waits in its box.
    notice->hide();
    print(form, Qt::LeftButton, 1);
    EXPECT_FALSE(notice->isVisible());
    printer.stopQueue(QStringLiteral("Recorder"));
    print(form, Qt::LeftButton, 0);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(prompter.questions().size(), 1);
}

TEST_F(Form1PrintTest, ThePrintNoticeGoesByItself)
{
    QWidget window;
    PrintNotice notice(&window, std::chrono::milliseconds(50));
    window.show();
    notice.showStarted(QStringLiteral("Recorder"), 1);
    EXPECT_TRUE(notice.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice.isVisible(); }, 5000));
}

TEST_F(Form1PrintTest, TheSquareEnvelopeShowsTheFoldingAdviceFirst)
{
    Form1& form = start();
    activate(form);
    form.ComboP()->setCurrentIndex(PaperCatalogue::kSquareEnvelope2);
    EXPECT_FALSE(form.pictureMSG()->isVisible());
    print(form, Qt::LeftButton, 1);
    EXPECT_TRUE(form.pictureMSG()->isVisible());
}

TEST_F(Form1PrintTest, AFailedPrintIsReportedWithThePrintersName)
{
    Form1& form = start();
    activate(form);
    typeAddressee(form);
    printer.failSubmissions(Error{Error::What::PrintRefused, QStringLiteral("Recorder"), QStringLiteral("stopped")});
    print(form, Qt::LeftButton, 0);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].title, QStringLiteral("印刷"));
    EXPECT_EQ(prompter.questions()[0].icon, Prompter::Icon::Critical);
    EXPECT_TRUE(prompter.questions()[0].text.contains(QStringLiteral("Recorder")));
}

TEST_F(Form1PrintTest, AJobTakenByAStoppedQueueIsSaidToWait)
{
    Form1& form = start();
    activate(form);
    typeAddressee(form);
    printer.stopQueue(QStringLiteral("Recorder"));
    print(form, Qt::LeftButton, 0);
    ASSERT_EQ(printer.jobs().size(), 1);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].title, QStringLiteral("印刷"));
    EXPECT_EQ(prompter.questions()[0].text, QStringLiteral("プリンタ「Recorder」は停止中です。印刷は待機しています。"));
    EXPECT_EQ(prompter.questions()[0].icon, Prompter::Icon::Information);
    EXPECT_EQ(prompter.questions()[0].buttons, Prompter::Buttons::Ok);
}

TEST_F(Form1PrintTest, TheSettingsButtonOpensAndClosesTheSettingsPanel)
{
    Form1& form = start();
    activate(form);
    PictureButton* settings = form.CommandOption(0);
    EXPECT_EQ(settings->toolTip(), QStringLiteral("設定"));
    EXPECT_FALSE(form.pictureOption()->isVisible());
    QTest::mouseClick(settings, Qt::LeftButton);
    EXPECT_TRUE(form.pictureOption()->isVisible());
    QTest::mouseClick(settings, Qt::MiddleButton);
    EXPECT_FALSE(form.pictureOption()->isVisible());
    // The toolbar's buttons stand in its order: print first, settings last.
    EXPECT_LT(form.CommandOption(4)->x(), settings->x());
}

TEST_F(Form1PrintTest, TheHelpButtonOpensTheHelpPageBesideTheProgram)
{
    Form1& form = start();
    activate(form);
    EXPECT_EQ(form.CommandOption(1)->toolTip(), QStringLiteral("説明書"));
    QTest::mouseClick(form.CommandOption(1), Qt::RightButton);
    ASSERT_EQ(launcher.urls().size(), 1);
    EXPECT_EQ(launcher.urls()[0], QUrl::fromLocalFile(environment().programFolder + QStringLiteral("/quen.htm")));
    EXPECT_LT(form.CommandOption(1)->x(), form.CommandOption(0)->x());
}

}  // namespace
