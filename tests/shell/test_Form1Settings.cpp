/*
 * Tests that the form's state survives a close and a fresh start through the files in the data
 * folder: quen.ini for settings and the addressee, and quenS0.ini or quenS1.ini for each
 * direction's sender. The fixture's restart closes the window, which saves, then builds a new one
 * that reads only those files. Other tests damage the files or put folders in their place, and
 * check that start-up carries on quietly, that a failed save names its path while the rest still
 * saves, and that a greyed tick and long offsets come back as written.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "base/TextFile.h"
#include "shell/PictureAdjust.h"
#include "document/SenderFile.h"
#include "document/SettingsFile.h"
#include "shell/Form1Harness.h"

using namespace quenby;

namespace {

class Form1SettingsTest : public Form1Harness {
protected:
    // Paths sit under the fixture's temporary folder m_folder, where these tests expect the form
    // to read and write.
    QString dataFolder() const { return m_folder.filePath(QStringLiteral("data/Quenby")); }
    QString dataFile(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }

    // Closes the running window as the user would and starts the program again.
    Form1& restart()
    {
        // Closing first lets the window run its save on close; the reset then destroys it, so
        // start() makes a new form that sees only what reached the files.
        m_form->close();
        m_form.reset();
        return start();
    }

    static QStringList senderOf(const Form1& form)
    {
        QStringList lines;
        for (int i = 0; i < 6; ++i)
            lines << form.Text2(i)->text();
        return lines;
    }
};

}  // namespace

TEST_F(Form1SettingsTest, EverythingTypedComesBackAfterARestart)
{
    Form1& form = start();
    activate(form);
    // The lines mix characters outside the Basic Multilingual Plane (a surrogate pair each in
    // UTF-16), an emoji, a comma, symbol-only text and an empty line, so the round trip is not
    // checked on plain text alone.
    const QStringList address = {QStringLiteral("123-4567"), QStringLiteral("東京都港区芝公園4-2-8"), QStringLiteral("𠮷野ビル, 3階"),
                                 QStringLiteral("%#$#$%"), QStringLiteral("山田太郎😀"), QString()};
    for (int i = 0; i < 6; ++i)
        form.Text1(i)->setText(address[i]);
    form.Text2(3)->setText(QStringLiteral("髙橋𠮷子"));
    form.ComboKeisyou(1)->setEditText(QStringLiteral("御中"));
    form.CheckS(0)->setChecked(false);
    form.CheckS(1)->setChecked(false);
    form.CheckAutoKanjiCancel()->setChecked(true);
    form.pictureAdjust()->TextPs(7)->setText(QStringLiteral("-1,5"));
    form.ComboP()->setCurrentIndex(7);

    Form1& again = restart();
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_EQ(again.Text1(0)->text(), address[0]);
    EXPECT_EQ(again.Text1(1)->text(), address[1]);
    EXPECT_EQ(again.Text1(2)->text(), address[2]);
    EXPECT_EQ(again.Text1(3)->text(), QString());  // the line mark itself does not survive
    EXPECT_EQ(again.Text1(4)->text(), address[4]);
    EXPECT_EQ(again.Text2(3)->text(), QStringLiteral("髙橋𠮷子"));
    EXPECT_EQ(again.ComboKeisyou(1)->currentText(), QStringLiteral("御中"));
    EXPECT_FALSE(again.CheckS(0)->isChecked());
    EXPECT_TRUE(again.CheckS(1)->isChecked());  // the sender box is never restored
    EXPECT_TRUE(again.CheckAutoKanjiCancel()->isChecked());
    EXPECT_EQ(again.ComboP()->currentIndex(), 7);
    // The offset was typed with a comma and comes back with a point, so the value is not kept
    // exactly as typed.
    EXPECT_EQ(again.pictureAdjust()->TextPs(7)->text(), QStringLiteral("-1.5"));
    EXPECT_EQ(again.ComboFont()->currentText(), QStringLiteral("IPAMincho"));
}

TEST_F(Form1SettingsTest, EachDirectionKeepsItsOwnSender)
{
    Form1& form = start();
    // The switch that start-up makes writes nothing.
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("quenS0.ini"))));
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("quenS1.ini"))));
    activate(form);

    form.Text2(1)->setText(QStringLiteral("横書きの住所"));
    // Switching from direction 1 to 0 writes the inputs to quenS1.ini and, with no quenS0.ini to
    // load, leaves them in place.
    form.Combo1()->setCurrentIndex(0);
    // No vertical sender yet: the horizontal one stays in the inputs and went to its file.
    EXPECT_EQ(form.Text2(1)->text(), QStringLiteral("横書きの住所"));
    ASSERT_TRUE(SenderFile::read(dataFile(QStringLiteral("quenS1.ini"))).has_value());
    EXPECT_EQ((*SenderFile::read(dataFile(QStringLiteral("quenS1.ini"))))[1], QStringLiteral("横書きの住所"));

    form.Text2(1)->setText(QStringLiteral("縦書きの住所"));
    // Going to 1 saves the typed text to quenS0.ini and loads quenS1.ini; going back reloads
    // quenS0.ini, so each file keeps its own direction's sender.
    form.Combo1()->setCurrentIndex(1);
    EXPECT_EQ(form.Text2(1)->text(), QStringLiteral("横書きの住所"));
    form.Combo1()->setCurrentIndex(0);
    EXPECT_EQ(form.Text2(1)->text(), QStringLiteral("縦書きの住所"));

    // Closing saves the direction in use; the next start comes back to it with its sender.
    Form1& again = restart();
    EXPECT_EQ(again.Combo1()->currentIndex(), 0);
    EXPECT_EQ(again.document().LastDirection(), 0);
    EXPECT_EQ(again.Text2(1)->text(), QStringLiteral("縦書きの住所"));
}

TEST_F(Form1SettingsTest, DamagedFilesNeitherStopNorDelayTheStart)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    {
        QFile garbage(dataFile(QStringLiteral("quen.ini")));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        // The length 20 covers the whole literal and must be passed, because the bytes contain a
        // zero where QByteArray would otherwise stop.
        garbage.write(QByteArray("\x81\xFF\r\n\x00\x01garbage\r\n 7 \r\n", 20));
    }
    // The expectations below show start-up falling back to empty sender lines, with no prompt,
    // when the sender path is a directory.
    ASSERT_TRUE(QDir().mkpath(dataFile(QStringLiteral("quenS1.ini"))));  // a folder in the file's place

    Form1& form = start();
    activate(form);
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_EQ(form.Combo1()->currentIndex(), 1);
    EXPECT_EQ(form.ComboP()->currentIndex(), 0);
    EXPECT_EQ(senderOf(form), QStringList(6, QString()));
}

TEST_F(Form1SettingsTest, AFailedSaveIsNamedAndTheOtherFileStillSaves)
{
    Form1& form = start();
    activate(form);
    // The first run and its close leave quen.ini and quenS1.ini on disk, so the removal below
    // succeeds and the settings file has content to compare.
    form.Text1(4)->setText(QStringLiteral("最初の名前"));
    Form1& again = restart();
    activate(again);
    again.Text1(4)->setText(QStringLiteral("次の名前"));

    // A folder where the sender file should be makes its save fail; the settings still save.
    ASSERT_TRUE(QFile::remove(dataFile(QStringLiteral("quenS1.ini"))));
    ASSERT_TRUE(QDir().mkpath(dataFile(QStringLiteral("quenS1.ini"))));
    // Read before the close, so the comparison proves the close rewrote quen.ini although the
    // sender save failed.
    const QString settingsBefore = ReadTextFile(dataFile(QStringLiteral("quen.ini"))).lines.join(QLatin1Char('\n'));
    m_form->close();
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].icon, Prompter::Icon::Critical);
    EXPECT_TRUE(prompter.questions()[0].text.contains(dataFile(QStringLiteral("quenS1.ini"))));
    const QString settingsAfter = ReadTextFile(dataFile(QStringLiteral("quen.ini"))).lines.join(QLatin1Char('\n'));
    EXPECT_NE(settingsBefore, settingsAfter);
    EXPECT_TRUE(settingsAfter.contains(QStringLiteral("次の名前")));
}

TEST_F(Form1SettingsTest, ANewYearCardInTheSettingsAsksOnlyAtTheFirstActivation)
{
    Form1& form = start();
    activate(form);
    // The answer is queued first because the question is asked during setCurrentIndex itself.
    prompter.queueAnswer(Prompter::Answer::No);
    form.ComboP()->setCurrentIndex(1);
    ASSERT_EQ(prompter.questions().size(), 1);
    prompter.clear();

    Form1& again = restart();
    // Restoring paper 1 inside start() asks nothing; the same question waits for the activation
    // below, and Yes ticks the second sender box.
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_EQ(again.ComboP()->currentIndex(), 1);
    prompter.queueAnswer(Prompter::Answer::Yes);
    activate(again);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].text, QStringLiteral("差出人を表に印刷しますか？"));
    EXPECT_TRUE(again.CheckS(1)->isChecked());
}

TEST_F(Form1SettingsTest, AnOffsetWhoseSavedFormIsLongerThanFourCharactersComesBackWhole)
{
    Form1& form = start();
    activate(form);
    PictureAdjust& panel = *form.pictureAdjust();
    panel.TextPt(4)->clear();
    QTest::keyClicks(panel.TextPt(4), "-.25");
    panel.TextPy(4)->clear();
    QTest::keyClicks(panel.TextPy(4), ".125");

    // The file holds "-0.25" and "0.125"; cutting them to four characters would move the print.
    Form1& again = restart();
    QLineEdit* restored = again.pictureAdjust()->TextPt(4);
    EXPECT_EQ(restored->text(), QStringLiteral("-0.25"));
    EXPECT_EQ(again.pictureAdjust()->TextPy(4)->text(), QStringLiteral("0.125"));

    // Typing still stops at four characters.
    restored->end(false);
    // The cursor sits after five characters, already past the limit of four, so the 9 is refused;
    // after Backspace leaves -0.2, exactly four, the next 9 is refused too.
    QTest::keyClicks(restored, "9");
    EXPECT_EQ(restored->text(), QStringLiteral("-0.25"));
    QTest::keyClick(restored, Qt::Key_Backspace);
    QTest::keyClicks(restored, "9");
    EXPECT_EQ(restored->text(), QStringLiteral("-0.2"));
}

TEST_F(Form1SettingsTest, AGreyedTickDrawsNothingAndAClickNeverGreys)
{
    Form1& form = start();
    activate(form);
    form.Text1(4)->setText(QStringLiteral("山田太郎"));
    // Closing writes quen.ini and the reset drops the form, so the file can be edited before the
    // next start reads it.
    form.close();
    m_form.reset();
    QStringList lines = ReadTextFile(dataFile(QStringLiteral("quen.ini"))).lines;
    // The size check pins the layout that index 73 relies on; a file of another length would put
    // the edit on another setting.
    ASSERT_EQ(lines.size(), 77);
    lines[73] = QStringLiteral("2");  // the addressee block's tick, greyed
    ASSERT_FALSE(WriteTextFile(dataFile(QStringLiteral("quen.ini")), lines, Unmappable::Escape).has_value());

    Form1& again = start();
    activate(again);
    QCheckBox* box = again.CheckS(0);
    // The greyed state loads as PartiallyChecked, yet the document counts it as not ticked and
    // leaves the addressee caption empty in the prepared sheet.
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(again.document().addressSheet().ticked.addressee);
    EXPECT_TRUE(again.document().preparedSheet().addressee[4].Caption().isEmpty()) << "the addressee is not drawn";

    // From partial, clicks cycle only between Checked and Unchecked, and the final tick reaches
    // the document.
    for (const Qt::CheckState expected : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));  // on the indicator
        EXPECT_EQ(box->checkState(), expected);
    }
    EXPECT_TRUE(again.document().addressSheet().ticked.addressee);
}

TEST_F(Form1SettingsTest, ASenderThatCannotBeSavedOnASwitchStaysInTheInputs)
{
    Form1& form = start();
    activate(form);
    // Direction 1's file is blocked by a directory while direction 0's holds a second line, so a
    // load after a failed save would be visible.
    ASSERT_TRUE(QDir().mkpath(dataFile(QStringLiteral("quenS1.ini"))));  // a folder in the file's place
    ASSERT_FALSE(SenderFile::write(SenderFile::path(dataFolder(), 0), {QString(), QStringLiteral("縦の住所")}).has_value());
    form.Text2(1)->setText(QStringLiteral("横の住所"));

    // The switch first saves to quenS1.ini, fails and names that path; the inputs then keep the
    // typed text instead of direction 0's stored line.
    form.Combo1()->setCurrentIndex(0);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_TRUE(prompter.questions()[0].text.contains(dataFile(QStringLiteral("quenS1.ini"))));
    EXPECT_EQ(form.Text2(1)->text(), QStringLiteral("横の住所"));
}
