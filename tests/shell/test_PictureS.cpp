/*
 * Tests the PictureS panel, which saves, recalls and deletes the six sender lines as files in one
 * of two folders picked by the writing direction. The fixture's installAddressBook makes both
 * folders and a program file; without the program file, the sender buttons only offer a web page
 * through the harness launcher. CommandS(0) opens the panel to save and CommandS(1) to recall; on
 * the panel, CommandSC(0) does that action and CommandSC(1) deletes the chosen entry. The prompter
 * records each question and answers the overwrite and delete confirmations, and the tests check
 * the files on disk and the sender inputs.
 */
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "senders/SenderLibraryFile.h"
#include "shell/Form1Harness.h"
#include "shell/PictureAdjust.h"
#include "shell/PictureButton.h"
#include "shell/PictureMSG.h"
#include "shell/PictureOption.h"
#include "shell/PictureS.h"
#include "support/FileBytes.h"

namespace quenby {
namespace {

using Answer = Prompter::Answer;

// Six sender lines with the fifth left empty, so a save and recall must keep an empty line in its
// place.
const SenderLibraryFile::SenderLines kSaved{QStringLiteral("150-0001"), QStringLiteral("東京都渋谷区神宮前1-1"),
                                            QStringLiteral("見本ビル"), QStringLiteral("鈴木一郎"), QString(),
                                            QStringLiteral("TEL 03-0000-0000")};

class PictureSTest : public Form1Harness {
protected:
    QString folder(int direction) const
    {
        // Direction 0 selects the first folder; any other value selects the second.
        return m_folder.filePath(direction == 0 ? QStringLiteral("Pimb_Data/Quenby_差出人縦")
                                                : QStringLiteral("Pimb_Data/Quenby_差出人横"));
    }
    // The address book as its installation leaves it: the sender folders and the program.
    void installAddressBook()
    {
        ASSERT_TRUE(QDir().mkpath(folder(0)));
        ASSERT_TRUE(QDir().mkpath(folder(1)));
        ASSERT_TRUE(QDir().mkpath(environment().programFolder));
        // A small script at the program's path, so the address book counts as installed.
        test::WriteFileBytes(environment().programFolder + QStringLiteral("/pimbr.exe"), "#!/bin/sh\n");
    }
    Form1& startInstalled()
    {
        installAddressBook();
        Form1& form = start();
        activate(form);
        return form;
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    static void hover(QWidget* widget) { QTest::mouseMove(widget, widget->rect().center()); }
    static void clickEntry(PictureS& panel, const QString& name)
    {
        // Exactly one exact match, or the click below could land on the wrong row.
        const QList<QListWidgetItem*> found = panel.FileS()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Clicks the item's centre in the viewport, so the selection goes through the list's own
        // mouse handling, as a user's click would.
        QTest::mouseClick(panel.FileS()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          panel.FileS()->visualItemRect(found[0]).center());
    }
    static QStringList listed(const PictureS& panel)
    {
        QStringList names;
        for (int i = 0; i < panel.FileS()->count(); ++i)
            names << panel.FileS()->item(i)->text();
        return names;
    }
    static void typeSender(Form1& form, const SenderLibraryFile::SenderLines& lines)
    {
        for (int i = 0; i < 6; ++i)
            form.Text2(i)->setText(lines[size_t(i)]);
    }
    static SenderLibraryFile::SenderLines senderInputs(Form1& form)
    {
        SenderLibraryFile::SenderLines lines;
        for (int i = 0; i < 6; ++i)
            lines[size_t(i)] = form.Text2(i)->text();
        return lines;
    }
};

TEST_F(PictureSTest, WithoutTheAddressBookTheButtonsOfferTheHomePageAndOpenNothing)
{
    Form1& form = start();
    activate(form);
    // The folders are there, the address book is not.
    ASSERT_TRUE(QDir().mkpath(folder(0)));
    ASSERT_TRUE(QDir().mkpath(folder(1)));
    for (int i : {0, 1}) {
        prompter.clear();
        // Only the first button's question gets Yes; the launcher count below shows the answer
        // decides whether a page opens.
        prompter.queueAnswer(i == 0 ? Answer::Yes : Answer::No);
        click(form.CommandS(i));
        ASSERT_EQ(prompter.questions().size(), 1) << i;
        const auto& question = prompter.questions()[0];
        EXPECT_EQ(question.title, QStringLiteral("[Vorliskアプリ]"));
        EXPECT_EQ(question.text, QStringLiteral("この機能を使用するには Pimbrel をインストールする必要があります\r\n"
                                                "インストール後に一度起動して下さい\r\n\r\n"
                                                "Vorliskホームページへアクセスしますか？"));
        EXPECT_EQ(question.icon, Prompter::Icon::Information);
        EXPECT_EQ(question.buttons, Prompter::Buttons::YesNo);
        // Whatever the answer, the panel stays hidden.
        EXPECT_FALSE(form.pictureS()->isVisible()) << i;
    }
    EXPECT_EQ(launcher.urls().size(), 1) << "only Yes opens the home page";
}

TEST_F(PictureSTest, TheSaveButtonOpensThePanelOverTheSenderBlockWithTheProposedName)
{
    installAddressBook();
    // Two existing entries, so the list must show them sorted with "Beta" first.
    for (const char* name : {"山田", "Beta"})
        test::WriteFileBytes(folder(1) + QLatin1Char('/') + QString::fromUtf8(name), "x");
    Form1& form = start();
    activate(form);
    // The proposed name is Text2(3) trimmed at both ends, keeping the inner space.
    form.Text2(3)->setText(QStringLiteral("  山田 太郎 "));
    click(form.CommandS(0));

    PictureS& panel = *form.pictureS();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.LabelVVer4()->text(), QStringLiteral("　差出人[横書き用]"));
    EXPECT_EQ(panel.CommandSC(0)->text(), QStringLiteral("保存"));
    EXPECT_EQ(panel.CommandSC(1)->text(), QStringLiteral("削除"));
    EXPECT_EQ(panel.Label2()->text(), QStringLiteral("ファイル名"));
    EXPECT_EQ(panel.LabelS()->text(), folder(1));
    EXPECT_EQ(listed(panel), (QStringList{QStringLiteral("Beta"), QStringLiteral("山田")}));
    EXPECT_EQ(panel.TextS()->text(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(QApplication::focusWidget(), panel.TextS());
    // The whole proposed name is selected, so typing replaces it.
    EXPECT_EQ(panel.TextS()->selectedText(), panel.TextS()->text());

    // Its right edge on the save button's, its bottom on the last sender line's.
    const QRect save = form.CommandS(0)->geometry();
    const QRect lastLine = form.Text2(5)->geometry();
    EXPECT_EQ(panel.x() + panel.width(), save.x() + save.width());
    EXPECT_EQ(panel.y() + panel.height(), lastLine.y() + lastLine.height());
    // The buttons lie right of the sender block's first line.
    EXPECT_GE(form.CommandS(0)->x(), form.Text2(0)->geometry().right());
    EXPECT_GT(form.CommandS(1)->x(), save.right());

    // In front of the settings panel, behind the adjustment panel and the message panel.
    const QObjectList& stack = form.children();
    // Sibling order in children() is paint order: a later child is drawn over earlier ones.
    EXPECT_GT(stack.indexOf(&panel), stack.indexOf(form.pictureOption()));
    EXPECT_LT(stack.indexOf(&panel), stack.indexOf(form.pictureAdjust()));
    EXPECT_LT(stack.indexOf(&panel), stack.indexOf(form.pictureMSG()));
}

TEST_F(PictureSTest, TheRecallButtonKeepsTheLastNameAndTheCloseButtonHidesThePanel)
{
    Form1& form = startInstalled();
    form.Text2(3)->setText(QString());
    click(form.CommandS(0));
    PictureS& panel = *form.pictureS();
    // With Text2(3) empty, a default name is proposed.
    EXPECT_EQ(panel.TextS()->text(), QStringLiteral("無題"));
    PictureButton* close = form.CommandOption(10);
    ASSERT_EQ(close, panel.CommandOption10());
    EXPECT_EQ(close->toolTip(), QStringLiteral("閉じる"));
    click(close);
    EXPECT_FALSE(panel.isVisible());

    form.Text2(3)->setText(QStringLiteral("山田"));
    click(form.CommandS(1));
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.CommandSC(0)->text(), QStringLiteral("呼出"));
    // Recall keeps the last name in the box rather than taking it from Text2(3), and selects it.
    EXPECT_EQ(panel.TextS()->text(), QStringLiteral("無題"));
    EXPECT_EQ(panel.TextS()->selectedText(), QStringLiteral("無題"));
}

TEST_F(PictureSTest, AClickOnAnEntryTakesItsNameIntoTheNameBox)
{
    installAddressBook();
    test::WriteFileBytes(folder(1) + QStringLiteral("/鈴木"), "x");
    Form1& form = start();
    activate(form);
    click(form.CommandS(1));
    PictureS& panel = *form.pictureS();
    clickEntry(panel, QStringLiteral("鈴木"));
    EXPECT_EQ(panel.TextS()->text(), QStringLiteral("鈴木"));
    EXPECT_EQ(QApplication::focusWidget(), panel.TextS());
    EXPECT_EQ(panel.TextS()->selectedText(), QStringLiteral("鈴木"));
}

TEST_F(PictureSTest, EnterInTheNameBoxSavesUnderTheCleanedNameAndThePanelCloses)
{
    Form1& form = startInstalled();
    typeSender(form, kSaved);
    click(form.CommandS(0));
    PictureS& panel = *form.pictureS();
    panel.TextS()->setText(QStringLiteral("会社/本店"));
    // Return acts like the save button.
    QTest::keyClick(panel.TextS(), Qt::Key_Return);

    EXPECT_FALSE(panel.isVisible());
    // The slash becomes a full-width one, so the name stays one file in folder(1) and not a
    // subfolder.
    EXPECT_EQ(panel.TextS()->text(), QStringLiteral("会社／本店"));
    const SenderLibraryFile::Read saved = SenderLibraryFile::read(folder(1) + QStringLiteral("/会社／本店"));
    ASSERT_TRUE(saved.sender.has_value());
    EXPECT_EQ(*saved.sender, kSaved);
    // The list is read again from disk after the save and holds the new file.
    EXPECT_EQ(listed(panel), QStringList{QStringLiteral("会社／本店")}) << "the list is read again";
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(PictureSTest, AnEmptyNameDoesNothingAndKeepsThePanelOpen)
{
    Form1& form = startInstalled();
    click(form.CommandS(0));
    PictureS& panel = *form.pictureS();
    panel.TextS()->clear();
    // An empty name writes nothing and leaves the panel open for another try.
    click(panel.CommandSC(0));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(QDir(folder(1)).isEmpty());
}

TEST_F(PictureSTest, RecallFillsTheSenderInputsAndClosesThePanel)
{
    Form1& form = startInstalled();
    // write returns no value when it succeeds, as the assertion expects.
    ASSERT_FALSE(SenderLibraryFile::write(folder(1) + QStringLiteral("/鈴木"), kSaved).has_value());
    click(form.CommandS(1));
    PictureS& panel = *form.pictureS();
    panel.TextS()->setText(QStringLiteral("鈴木"));
    click(panel.CommandSC(0));
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(senderInputs(form), kSaved);
    // Recall updates the document's sender lines as well as the inputs.
    EXPECT_EQ(form.document().Text2(1), kSaved[1]);

    // A name typed by hand that matches no file: said, nothing changes, the panel closes.
    typeSender(form, {QStringLiteral("1")});
    click(form.CommandS(1));
    panel.TextS()->setText(QStringLiteral("佐藤"));
    click(panel.CommandSC(0));
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].text, QStringLiteral("ファイルがありません"));
    EXPECT_EQ(prompter.questions()[0].title, QStringLiteral("開く"));
    EXPECT_EQ(senderInputs(form), (SenderLibraryFile::SenderLines{QStringLiteral("1")}));
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(PictureSTest, RefusingToOverwriteWritesNothingAndClosesThePanel)
{
    Form1& form = startInstalled();
    const QString file = folder(1) + QStringLiteral("/鈴木");
    test::WriteFileBytes(file, "old");
    typeSender(form, kSaved);
    click(form.CommandS(0));
    PictureS& panel = *form.pictureS();
    // Proposed from kSaved's fourth line; then set by hand to an existing file's name.
    EXPECT_EQ(panel.TextS()->text(), QStringLiteral("鈴木一郎"));
    panel.TextS()->setText(QStringLiteral("鈴木"));
    // No to the overwrite question: the old bytes stay and the panel still closes.
    prompter.queueAnswer(Answer::No);
    click(panel.CommandSC(0));
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].text, QStringLiteral("鈴木 は既に存在します。上書き保存しますか？"));
    EXPECT_EQ(test::FileBytes(file), QByteArray("old"));
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(PictureSTest, DeleteNeedsAChosenEntryEvenWhenTheNameBoxHoldsAValidName)
{
    installAddressBook();
    for (const char* name : {"山田", "鈴木"})
        test::WriteFileBytes(folder(1) + QLatin1Char('/') + QString::fromUtf8(name), "x");
    Form1& form = start();
    activate(form);
    click(form.CommandS(1));
    PictureS& panel = *form.pictureS();
    // A valid name typed in the box is not enough; deletion acts only on an entry chosen in the
    // list.
    panel.TextS()->setText(QStringLiteral("山田"));
    click(panel.CommandSC(1));
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].text, QStringLiteral("削除するファイルを選択してから[削除]をクリックして下さい"));
    EXPECT_EQ(prompter.questions()[0].icon, Prompter::Icon::None);
    EXPECT_TRUE(QFileInfo::exists(folder(1) + QStringLiteral("/山田")));

    // Chosen from the list and confirmed: gone from the folder and the list; the panel stays.
    prompter.clear();
    clickEntry(panel, QStringLiteral("山田"));
    prompter.queueAnswer(Answer::Yes);
    // Yes removes the file and reloads the list, and the panel stays open for more deletions.
    click(panel.CommandSC(1));
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].text, QStringLiteral("山田 を削除しますか？"));
    EXPECT_FALSE(QFileInfo::exists(folder(1) + QStringLiteral("/山田")));
    EXPECT_EQ(listed(panel), QStringList{QStringLiteral("鈴木")});
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(PictureSTest, ChangingTheWritingDirectionWhileOpenKeepsTheFolderAndTitleUntilTheNextOpening)
{
    Form1& form = startInstalled();
    click(form.CommandS(0));
    PictureS& panel = *form.pictureS();
    // Switching to direction 0 while the panel is open.
    form.Combo1()->setCurrentIndex(0);
    ASSERT_EQ(form.document().direction(), 0);
    EXPECT_EQ(panel.LabelVVer4()->text(), QStringLiteral("　差出人[横書き用]"));
    EXPECT_EQ(panel.LabelS()->text(), folder(1));
    panel.TextS()->setText(QStringLiteral("縦で保存"));
    click(panel.CommandSC(0));
    // The save still goes to the folder picked when the panel opened.
    EXPECT_TRUE(QFileInfo::exists(folder(1) + QStringLiteral("/縦で保存")));
    EXPECT_FALSE(QFileInfo::exists(folder(0) + QStringLiteral("/縦で保存")));

    // Reopening picks the current direction's folder and title, and that folder is still empty.
    click(form.CommandS(1));
    EXPECT_EQ(panel.LabelVVer4()->text(), QStringLiteral("　差出人[縦書き用]"));
    EXPECT_EQ(panel.LabelS()->text(), folder(0));
    EXPECT_TRUE(listed(panel).isEmpty());
}

TEST_F(PictureSTest, TheSaveAndRecallButtonsDrawPicturesOfTheirOwn)
{
    Form1& form = start();
    QImage pictures[2];
    for (int i : {0, 1}) {
        PictureButton* button = form.CommandS(i);
        EXPECT_FALSE(button->toolTip().isEmpty()) << i;
        // A transparent image, so only pixels the button paints get alpha.
        pictures[i] = QImage(QSize(32, 32), QImage::Format_ARGB32);
        pictures[i].fill(Qt::transparent);
        button->resize(32, 32);
        button->render(&pictures[i], QPoint(), QRegion(), QWidget::RenderFlags());
        int inked = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                inked += qAlpha(pictures[i].pixel(x, y)) > 0;
        }
        // More than 20 painted pixels, so the button draws a picture, not an empty frame.
        EXPECT_GT(inked, 20) << i;
    }
    EXPECT_NE(pictures[0], pictures[1]);
}

TEST_F(PictureSTest, TheSenderButtonsAndThePanelHaveHighlightsOfTheirOwn)
{
    Form1& form = startInstalled();
    for (int i : {0, 1}) {
        PictureButton* button = form.CommandS(i);
        hover(button);
        // The two sender buttons use highlight indices 30 and 31.
        EXPECT_EQ(form.HighlightIndex(), 30 + i);
        QWidget* shape = form.ShapeCMask(30 + i);
        ASSERT_NE(shape, nullptr) << i;
        EXPECT_EQ(shape->parentWidget(), button);
        // The mask is a child of the button covering its contents rectangle.
        EXPECT_EQ(shape->geometry(), button->contentsRect());
        EXPECT_TRUE(shape->isVisible());
    }
    // Hovering the second button hides the first one's mask.
    EXPECT_FALSE(form.ShapeCMask(30)->isVisible()) << "one highlight at a time";

    click(form.CommandS(0));
    PictureS& panel = *form.pictureS();
    hover(form.CommandOption(10));
    // The panel's close button uses highlight index 4, and its mask is a child of the panel.
    EXPECT_EQ(form.HighlightIndex(), 4);
    ASSERT_NE(form.ShapeCMask(4), nullptr);
    EXPECT_EQ(form.ShapeCMask(4)->parentWidget(), &panel);
    EXPECT_TRUE(form.ShapeCMask(4)->isVisible());
    hover(panel.LabelVVer4());
    // Moving onto the title label, which has no highlight, hides the mask.
    EXPECT_FALSE(form.ShapeCMask(4)->isVisible());
}

}  // namespace
}  // namespace quenby
