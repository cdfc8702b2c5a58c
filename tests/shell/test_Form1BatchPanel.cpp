/*
 * Checks the batch panel that covers the window when it is started with the command line "zapp5"
 * and a group is handed over. It checks the first entry and a "preview n/total" counter, which
 * elements stay usable in front of the panel, stepping through entries, and what is said when
 * files are missing or unreadable. Each test first writes the version marker, the hand-over file
 * and the entry files under the harness's folder, then starts and activates the window, so the
 * window reads them at start. Layering is checked by asking childAt which widget lies at an
 * element's centre. Messages are checked through the questions the harness's prompter recorded.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include "base/TextFile.h"
#include "print/FormPrt.h"
#include "senders/GroupHandOff.h"
#include "shell/Form1Harness.h"
#include "support/GroupFiles.h"
#include "shell/FormatStrip.h"
#include "shell/PictureAdjust.h"
#include "shell/PictureButton.h"
#include "shell/PictureCom.h"
#include "shell/PictureOption.h"
#include "shell/ScreenMm.h"
#include "suite/AddressRecord.h"
#include "suite/HandOverFile.h"
#include "suite/SuiteNames.h"

namespace quenby {
namespace {

using BatchSource = HandOverFile::BatchSource;

// One name builds a whole record, used both for the hand-over's own record and for each entry
// file, so the name shown tells which one the window read.
AddressRecord RecordNamed(const QString& name)
{
    return test::GroupFiles::record(name);
}

// The address book's side: the version marker, the hand-over file and a group folder with
// entry files, written as real files before the window starts.
class Form1BatchPanelTest : public Form1Harness {
protected:
    // Both folders lie under the harness's m_folder and are not made here; the writers below call
    // mkpath before writing.
    QString dataFolder() const { return m_folder.filePath(QStringLiteral("data/Quenby")); }
    QString groupFolder() const { return m_folder.filePath(QStringLiteral("Pimb_Data/Gro4")); }
    // The file name is the mark ■ followed by the name, so "1青木" is stored as ■1青木 in the group
    // folder.
    QString entryPath(const QString& name) const { return groupFolder() + QStringLiteral("/■") + name; }

    // Only the marker's existence counts: the file is created empty and closed when it goes out of
    // scope. An ASSERT inside a void helper ends only the helper, not the test that called it.
    void writeMarker() const
    {
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        QFile marker(dataFolder() + QLatin1Char('/') + SuiteNames::versionMarker());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    void handOver(BatchSource source) const
    {
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        // Both this write and writeFile below are expected to return a false value. The record
        // named 手渡し is what the window shows when no entry of the group is selected, as the
        // one-address and empty-group tests check.
        ASSERT_FALSE(HandOverFile::write(dataFolder() + QLatin1Char('/') + HandOverFile::kFileName,
                                         {source, QStringLiteral("4"), RecordNamed(QStringLiteral("手渡し"))}));
    }
    // Entries named as their files are, after the mark; listed in that order.
    void addEntries(const QStringList& names) const
    {
        ASSERT_TRUE(QDir().mkpath(groupFolder()));
        for (const QString& name : names)
            ASSERT_FALSE(RecordNamed(name).writeFile(entryPath(name)));
    }
    // A group of three in folder order, handed over with the version marker in place.
    void handOverGroupOfThree() const
    {
        // The marker comes first because without it the window only asks about the version and
        // never reads the hand-over.
        writeMarker();
        handOver(BatchSource::GroupInFolderOrder);
        addEntries({QStringLiteral("1青木"), QStringLiteral("2井上"), QStringLiteral("3上田")});
    }
    // Activation is needed before hit-tests and focus checks; tests that check endsAtStartUp
    // before activation call start and activate themselves.
    Form1& startActive(const QString& commandLine)
    {
        Form1& form = start(commandLine);
        activate(form);
        return form;
    }
    // Empty while no entry is selected; otherwise the current position over the count, e.g.
    // "プレビュー：2/3" for the second of three.
    static QString counter(const Form1& form) { return form.pictureCom()->LabelF15()->text(); }
    static QString shownName(const Form1& form) { return form.Text1(4)->text(); }
    static QPoint centreIn(const Form1& form, const QWidget* element)
    {
        // childAt takes a point relative to the form, so the centre is mapped up from the
        // element's own coordinates.
        return element->mapTo(&form, element->rect().center());
    }
    // The element a click at the centre of another lands on.
    static QWidget* under(Form1& form, const QWidget* element) { return form.childAt(centreIn(form, element)); }
    static bool within(const QWidget* ancestor, const QWidget* widget)
    {
        // childAt gives null where no widget lies, and null counts as not within.
        return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
    }
};

TEST_F(Form1BatchPanelTest, AGroupShowsTheBatchPanelWithTheFirstEntryAndTheCounter)
{
    handOverGroupOfThree();
    // Started and activated in two steps so endsAtStartUp is checked before activation.
    Form1& form = start(QStringLiteral("zapp5"));
    EXPECT_FALSE(form.endsAtStartUp());
    activate(form);

    PictureCom* panel = form.pictureCom();
    ASSERT_TRUE(panel->isVisible());
    // The panel covers the form's whole client rectangle.
    EXPECT_EQ(panel->geometry(), form.rect());
    EXPECT_EQ(panel->LabelVVer2()->text(), QStringLiteral("　連続印刷"));
    EXPECT_EQ(panel->LabelVVer2()->width(), panel->width());
    EXPECT_EQ(shownName(form), QStringLiteral("1青木"));
    EXPECT_EQ(counter(form), QStringLiteral("プレビュー：1/3"));
    EXPECT_TRUE(prompter.questions().isEmpty());

    // The buttons in their order on the strip, the counter over the previous and next buttons.
    const struct {
        int index;
        const char* toolTip;
    } buttons[] = {{30, "連続印刷開始"}, {31, ""}, {32, ""}, {8, "スタンプ文字画像の作成・配置"}};
    // Starting below zero lets a first button at x 0 pass the strictly-greater check that proves
    // left-to-right order.
    int lastX = -1;
    for (const auto& b : buttons) {
        PictureButton* button = form.CommandOption(b.index);
        ASSERT_NE(button, nullptr) << b.index;
        EXPECT_EQ(button->parentWidget(), panel) << b.index;
        EXPECT_TRUE(button->isVisible()) << b.index;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.toolTip)) << b.index;
        EXPECT_GT(button->x(), lastX) << b.index;
        EXPECT_TRUE(panel->LabelVVer2()->geometry().contains(button->geometry())) << b.index;
        lastX = button->x();
    }
    const QRect label = panel->LabelF15()->geometry();
    // The counter sits above button 31 and spans at least from its left edge to the right edge of
    // button 32.
    EXPECT_LE(label.bottom(), form.CommandOption(31)->y());
    EXPECT_LE(label.left(), form.CommandOption(31)->x());
    EXPECT_GE(label.right(), form.CommandOption(32)->geometry().right());

    // The sender's tick box, in front of the panel, shows the panel's colour beside its text,
    // and so does the settings panel held inside.
    const auto colourBeside = [&form](QWidget* element) {
        // Samples three pixels in from the right edge at mid-height; grabbing the whole form means
        // whatever lies on top at that point is what is read.
        const QPoint inside(element->width() - 3, element->height() / 2);
        return form.grab().toImage().pixelColor(element->mapTo(&form, inside));
    };
    EXPECT_EQ(colourBeside(form.CheckS(1)), PictureCom::kBackground);
    EXPECT_EQ(colourBeside(form.pictureOption()), PictureCom::kBackground);
    EXPECT_EQ(colourBeside(panel), PictureCom::kBackground);
}

// Only exactly "zapp5" takes over; anything else starts the window as usual, though a group
// is waiting.
TEST_F(Form1BatchPanelTest, AnyOtherCommandLineStartsNormally)
{
    handOverGroupOfThree();
    // Upper case, a trailing argument, other capitals, a leading space and the empty line each
    // miss the exact match.
    for (const char* line : {"ZAPP5", "zapp5 x", "Zapp5", " zapp5", ""}) {
        SCOPED_TRACE(line);
        Form1& form = startActive(QString::fromUtf8(line));
        EXPECT_FALSE(form.endsAtStartUp());
        EXPECT_FALSE(form.pictureCom()->isVisible());
        EXPECT_TRUE(shownName(form).isEmpty());
        EXPECT_TRUE(form.CommandOption(0)->isVisible());
        EXPECT_TRUE(prompter.questions().isEmpty());
        // The harness's form is dropped so the next pass builds a new window.
        m_form.reset();
    }
}

TEST_F(Form1BatchPanelTest, OneAddressShowsNoBatchPanel)
{
    writeMarker();
    handOver(BatchSource::OneAddress);
    addEntries({QStringLiteral("1青木")});
    Form1& form = startActive(QStringLiteral("zapp5"));
    EXPECT_EQ(shownName(form), QStringLiteral("手渡し"));
    EXPECT_FALSE(form.pictureCom()->isVisible());
    EXPECT_FALSE(form.pictureOption()->isVisible());
    // Without the panel, a click at button 0's centre reaches button 0 or one of its children.
    EXPECT_EQ(within(form.CommandOption(0), under(form, form.CommandOption(0))), true);
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(Form1BatchPanelTest, AMissingHandOverFileIsSaidAndTheWindowStartsAsUsual)
{
    // Only the marker is written, so the hand-over file is missing; one message under the window's
    // caption follows and the window stays up.
    writeMarker();
    Form1& form = startActive(QStringLiteral("zapp5"));
    EXPECT_FALSE(form.endsAtStartUp());
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions().first().title, Form1::kCaption);
    EXPECT_FALSE(form.pictureCom()->isVisible());
    EXPECT_TRUE(form.isVisible());
}

// Without the version marker the version prompt is the only thing that happens: the hand-over
// is not read, and nothing is saved, not even when the window is closed.
TEST_F(Form1BatchPanelTest, WithoutTheVersionMarkerTheProgramEndsWithoutSaving)
{
    handOver(BatchSource::GroupInFolderOrder);
    addEntries({QStringLiteral("1青木")});
    for (const auto answer : {Prompter::Answer::Yes, Prompter::Answer::No}) {
        SCOPED_TRACE(int(answer));
        // Each pass counts only its own questions and the URLs it caused, so the questions are
        // cleared and the URLs already opened are subtracted.
        prompter.clear();
        const qsizetype opened = launcher.urls().size();
        prompter.queueAnswer(answer);
        Form1& form = start(QStringLiteral("zapp5"));
        EXPECT_TRUE(form.endsAtStartUp());
        ASSERT_EQ(prompter.questions().size(), 1);
        EXPECT_EQ(prompter.questions().first().title, QStringLiteral("Vorlisk"));
        EXPECT_TRUE(prompter.questions().first().text.startsWith(QStringLiteral("Pimbrelのバージョンが違います")));
        // Yes opens the maker's home page.
        EXPECT_EQ(launcher.urls().size() - opened, answer == Prompter::Answer::Yes ? 1 : 0);
        EXPECT_TRUE(shownName(form).isEmpty());
        EXPECT_FALSE(form.pictureCom()->isVisible());

        // Closing is part of the check: even then neither settings file may appear.
        form.close();
        EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("/quen.ini")));
        EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("/quenS1.ini")));
        m_form.reset();
    }
}

// What lies in front of the batch panel stays usable; the addressee block and the toolbar are
// covered, by the panel or by the settings panel it holds.
TEST_F(Form1BatchPanelTest, ThePreviewFormatStripAndSenderBlockStayInFrontOfThePanel)
{
    handOverGroupOfThree();
    Form1& form = startActive(QStringLiteral("zapp5"));
    PictureCom* panel = form.pictureCom();
    PictureOption* settings = form.pictureOption();

    QList<QWidget*> inFront;
    inFront << form.Picture2() << form.Combo1() << form.ComboP() << form.ComboFont() << form.Option1(0)
            << form.Option1(2) << form.CheckS(1) << settings->CommandAdjust() << settings->CheckAutoKanjiCancel();
    // The six lines Text2(0) to Text2(5), the sender block, must stay in front.
    for (int i = 0; i < 6; ++i)
        inFront << form.Text2(i);
    for (QWidget* element : inFront) {
        SCOPED_TRACE(element->metaObject()->className());
        EXPECT_TRUE(within(element, under(form, element)));
    }

    QList<QWidget*> behind;
    behind << form.CheckS(0) << form.ComboKeisyou(0) << form.ComboKeisyou(1) << form.LabelVVer0();
    for (int i = 0; i < 6; ++i)
        behind << form.Text1(i);
    // Button 6 is left out because it is hidden in batch mode, and button 8 because it sits on the
    // panel itself.
    for (const int index : {0, 1, 2, 3, 4, 5, 7})
        behind << form.CommandOption(index);
    for (QWidget* element : behind) {
        SCOPED_TRACE(element->metaObject()->className());
        QWidget* hit = under(form, element);
        EXPECT_FALSE(within(element, hit));
        // A covered element's centre must land on the panel or on the settings panel, never on the
        // element.
        EXPECT_TRUE(within(panel, hit) || within(settings, hit));
    }

    // The other panels open in front of it.
    QTest::mouseClick(settings->CommandAdjust(), Qt::LeftButton);
    // The adjust panel, opened from inside the settings panel, must itself be on top at its own
    // centre.
    ASSERT_TRUE(form.pictureAdjust()->isVisible());
    EXPECT_TRUE(within(form.pictureAdjust(), under(form, form.pictureAdjust())));
}

TEST_F(Form1BatchPanelTest, TheSettingsPanelIsHeldInsideWithoutCloseButtonOrStrip)
{
    handOverGroupOfThree();
    Form1& form = startActive(QStringLiteral("zapp5"));
    PictureOption* settings = form.pictureOption();
    ASSERT_TRUE(settings->isVisible());
    // Button 6 and the settings strip are hidden while the panel holds the settings.
    EXPECT_FALSE(form.CommandOption(6)->isVisible());
    EXPECT_FALSE(settings->LabelVVer1()->isVisible());
    EXPECT_EQ(settings->frameShape(), QFrame::NoFrame);
    // 46 mm converted to pixels through ScreenMm for this form's screen.
    EXPECT_EQ(settings->height(), ScreenMm(form).y(46));
    EXPECT_TRUE(form.pictureCom()->geometry().contains(settings->geometry()));
    // It leaves the sender block free.
    EXPECT_FALSE(settings->geometry().intersects(form.CheckS(1)->geometry()));
    EXPECT_FALSE(settings->geometry().intersects(form.Text2(0)->geometry()));
}

TEST_F(Form1BatchPanelTest, PreviousAndNextWrapAroundThroughTheButtons)
{
    handOverGroupOfThree();
    Form1& form = startActive(QStringLiteral("zapp5"));
    // From entry 1 of 3, button 31 goes back and wraps to 3, then goes to 2; button 32 goes
    // forward to 3, wraps to 1, then goes to 2.
    const struct {
        int command;
        const char* name;
        const char* counter;
    } steps[] = {{31, "3上田", "プレビュー：3/3"}, {31, "2井上", "プレビュー：2/3"}, {32, "3上田", "プレビュー：3/3"},
                 {32, "1青木", "プレビュー：1/3"}, {32, "2井上", "プレビュー：2/3"}};
    for (const auto& step : steps) {
        QTest::mouseClick(form.CommandOption(step.command), Qt::LeftButton);
        EXPECT_EQ(shownName(form), QString::fromUtf8(step.name)) << step.command;
        EXPECT_EQ(counter(form), QString::fromUtf8(step.counter)) << step.command;
    }
    EXPECT_TRUE(prompter.questions().isEmpty());

    // A selection made elsewhere, as the batch print makes it, moves the counter too.
    ASSERT_FALSE(form.groupHandOff().select(0));
    EXPECT_EQ(counter(form), QStringLiteral("プレビュー：1/3"));
    EXPECT_EQ(shownName(form), QStringLiteral("1青木"));
}

// A group without entry files still shows the panel; nothing is selected and the steps do
// nothing.
TEST_F(Form1BatchPanelTest, AnEmptyGroupShowsThePanelWithNothingSelected)
{
    writeMarker();
    handOver(BatchSource::GroupInFolderOrder);
    // The group folder exists but holds no entry file.
    ASSERT_TRUE(QDir().mkpath(groupFolder()));
    Form1& form = startActive(QStringLiteral("zapp5"));
    EXPECT_TRUE(form.pictureCom()->isVisible());
    EXPECT_TRUE(form.pictureOption()->isVisible());
    EXPECT_TRUE(counter(form).isEmpty());
    for (const int command : {31, 32})
        QTest::mouseClick(form.CommandOption(command), Qt::LeftButton);
    EXPECT_TRUE(counter(form).isEmpty());
    // With nothing selected, the hand-over's own record stays shown.
    EXPECT_EQ(shownName(form), QStringLiteral("手渡し"));
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(Form1BatchPanelTest, AnEntryThatCannotBeReadIsSaidAndTheShownOneStays)
{
    handOverGroupOfThree();
    Form1& form = startActive(QStringLiteral("zapp5"));
    // Removed after start, so the window still counts three entries but fails when it reads the
    // second.
    ASSERT_TRUE(QFile::remove(entryPath(QStringLiteral("2井上"))));
    // Button 32 from entry 1 asks for entry 2, whose file is gone.
    QTest::mouseClick(form.CommandOption(32), Qt::LeftButton);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions().first().title, Form1::kCaption);
    EXPECT_TRUE(prompter.questions().first().text.contains(QStringLiteral("2井上")))
        << prompter.questions().first().text.toStdString();
    EXPECT_EQ(shownName(form), QStringLiteral("1青木"));
    EXPECT_EQ(counter(form), QStringLiteral("プレビュー：1/3"));
}

TEST_F(Form1BatchPanelTest, BatchPrintIsRequestedAndStampActsAsOnTheToolbar)
{
    handOverGroupOfThree();
    Form1& form = startActive(QStringLiteral("zapp5"));
    QSignalSpy requests(form.pictureCom(), &PictureCom::batchPrintRequested);
    // The group print opens the print dialog for a range of the three entries; cancelled here.
    bool rangeOffered = false;
    // A zero timer fires inside the print dialog's own event loop once the click opens it; it
    // records what the dialog offers and rejects it, so the click returns.
    QTimer::singleShot(0, &form, [&] {
        FormPrt& dialog = form.printDialog();
        // A range is offered: option 0 checked, the text field hidden and the range ending at 3,
        // the count of entries.
        rangeOffered = dialog.isVisible() && dialog.OptionSE(0)->isChecked() && !dialog.TextPrt()->isVisible()
                       && dialog.TextSE(1)->text() == QStringLiteral("3");
        dialog.reject();
    });
    QTest::mouseClick(form.CommandOption(30), Qt::LeftButton);
    EXPECT_EQ(requests.count(), 1);
    EXPECT_TRUE(rangeOffered);
    EXPECT_TRUE(prompter.questions().isEmpty());

    // No stamp-text tool installed: both stamp buttons ask the same install question.
    prompter.queueAnswer(Prompter::Answer::No);
    prompter.queueAnswer(Prompter::Answer::No);
    QTest::mouseClick(form.CommandOption(8), Qt::LeftButton);
    // Button 7 lies under the panel, so its command is called directly rather than clicked.
    form.CommandOption(7)->command(Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(prompter.questions().size(), 2);
    EXPECT_TRUE(prompter.questions().at(0).text.startsWith(QStringLiteral("Sarvo Ver")));
    EXPECT_EQ(prompter.questions().at(0).text, prompter.questions().at(1).text);
}

TEST_F(Form1BatchPanelTest, TheBatchButtonsShareThePanelsHighlight)
{
    handOverGroupOfThree();
    Form1& form = startActive(QStringLiteral("zapp5"));
    // Hovering each batch command moves highlight 2 onto it; its mask sits on the panel with the
    // button's geometry.
    for (const int index : PictureCom::kCommands) {
        PictureButton* button = form.CommandOption(index);
        QTest::mouseMove(button, button->rect().center());
        EXPECT_EQ(form.HighlightIndex(), 2) << index;
        QWidget* mask = form.ShapeCMask(2);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->parentWidget(), form.pictureCom());
        EXPECT_EQ(mask->geometry(), button->geometry()) << index;
        EXPECT_TRUE(mask->isVisible()) << index;
    }
    QLabel* strip = form.pictureCom()->LabelVVer2();
    // A point near the strip's right end, away from the buttons, hides the mask again.
    QTest::mouseMove(strip, QPoint(strip->width() - 5, 5));
    EXPECT_FALSE(form.ShapeCMask(2)->isVisible());
}

}  // namespace
}  // namespace quenby
