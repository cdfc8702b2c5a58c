/*
 * Drives a started main window through the test harness and checks its first-start defaults and
 * fixed millimetre size, plus the marker file and command line read at start-up. It covers how the
 * font list is built from the installed faces and how the line inputs filter line breaks, select
 * text on focus and move the focus on Enter. It also covers what the writing direction and stamp
 * colour switch, and when the preview is redrawn. Each test starts its own window with start();
 * only tests that need drawing or real focus call activate(), and a prompter records any question
 * asked.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include "shell/ColourSwatch.h"
#include "shell/Form1Harness.h"
#include "shell/PictureAdjust.h"
#include "shell/ScreenMm.h"

namespace quenby {
namespace {

using Form1Test = Form1Harness;

TEST_F(Form1Test, FirstStartHasTheDefaultsAndAsksNothing)
{
    Form1& form = start();
    // The spy is attached before any change so it counts every previewRedrawn the window emits
    // from here on.
    QSignalSpy redraws(&form, &Form1::previewRedrawn);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quenby[Vorliskアプリ]"));
    // A display name of the application would be appended by Qt to the title of every window
    // whose title does not end with it ("印刷 — Quenby[Vorliskアプリ]"): none is set, so Qt
    // falls back to the application's name and every title stays as given.
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
    EXPECT_EQ(form.LabelVVer0()->text(), QStringLiteral("Ver. 23.00     "));
    // Index 1 is horizontal writing, as the direction test below shows, and the document's
    // LastDirection agrees with it.
    EXPECT_EQ(form.Combo1()->currentIndex(), 1);
    EXPECT_EQ(form.document().LastDirection(), 1);
    EXPECT_EQ(form.CheckS(1)->text(), QStringLiteral("■差出人 [ 横書き用 ]"));
    EXPECT_TRUE(form.CheckS(2)->isEnabled());
    // Fifteen papers, with the first, 100 × 148 mm, selected.
    EXPECT_EQ(form.ComboP()->count(), 15);
    EXPECT_EQ(form.ComboP()->currentIndex(), 0);
    EXPECT_EQ(form.document().PaperWidthMm(), 100);
    EXPECT_EQ(form.document().PaperHeightMm(), 148);
    EXPECT_FLOAT_EQ(form.document().PreviewScale(), 0.7f);
    EXPECT_TRUE(form.Option1(1)->isChecked());
    EXPECT_FLOAT_EQ(form.document().FontScale(), 1.2f);
    EXPECT_EQ(form.ComboKeisyou(0)->currentText(), QStringLiteral("様"));
    EXPECT_EQ(form.ComboKeisyou(1)->currentText(), QStringLiteral("様"));
    EXPECT_TRUE(form.CheckS(0)->isChecked());
    EXPECT_TRUE(form.CheckS(1)->isChecked());
    EXPECT_FALSE(form.CheckS(2)->isChecked());
    EXPECT_FALSE(form.CheckAutoKanjiCancel()->isChecked());
    EXPECT_FALSE(form.CheckTalrPos()->isChecked());
    // Hidden and unticked here because no marker file exists in the program folder; the marker
    // test below shows both change.
    EXPECT_TRUE(form.CheckTalrPos()->isHidden());
    EXPECT_EQ(form.ComboStm()->count(), 6);
    EXPECT_EQ(form.ComboStm()->itemText(5), QStringLiteral("パンフレット在中"));
    EXPECT_EQ(form.ComboStm()->currentText(), QString());
    EXPECT_EQ(form.LabelStmCo()->colour(), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(form.Text1(i)->text(), QString()) << i;
        EXPECT_EQ(form.Text2(i)->text(), QString()) << i;
    }
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(form.pictureAdjust()->TextPt(i)->text(), QStringLiteral("0")) << i;
        EXPECT_EQ(form.pictureAdjust()->TextPy(i)->text(), QStringLiteral("0")) << i;
        EXPECT_EQ(form.pictureAdjust()->TextPs(i)->text(), QStringLiteral("0")) << i;
    }
    EXPECT_EQ(form.pictureAdjust()->LabelPName(3)->text(), QStringLiteral("長形４号封筒横"));
    EXPECT_EQ(form.document().TextIchi(3), QStringLiteral("0"));
    EXPECT_EQ(form.ComboFont()->currentText(), QStringLiteral("IPAMincho"));
    // Drawing stays off until the first activation, which is why the changes at the end of this
    // test raise no redraw.
    EXPECT_FALSE(form.document().DrawingEnabled());
    EXPECT_FALSE(form.handOffRequested());
    EXPECT_TRUE(prompter.questions().isEmpty());

    // Until the first activation nothing is drawn, whatever changes.
    form.Text1(1)->setText(QStringLiteral("東京都千代田区"));
    form.CheckS(0)->setChecked(false);
    EXPECT_EQ(redraws.count(), 0);
}

TEST_F(Form1Test, WindowIsFixedInMillimetresWithoutMaximise)
{
    Form1& form = start();
    const ScreenMm mm(form);
    // ScreenMm converts pixels to millimetres for the screen the window is on, so the size is
    // checked in millimetres within half a millimetre.
    EXPECT_NEAR(mm.xMm(form.width()), 211.1, 0.5);
    EXPECT_NEAR(mm.yMm(form.height()), 151.6, 0.5);
    // Equal minimum and maximum sizes keep the window from being resized, and with no maximise
    // button it cannot be enlarged either.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(Form1Test, MarkerFileShowsAndTicksThePostalCodeOption)
{
    ASSERT_TRUE(QDir().mkpath(environment().programFolder));
    // The file is left empty: its presence alone is enough to show and tick the option.
    QFile marker(environment().programFolder + QStringLiteral("/CheckTalrPos.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    Form1& form = start();
    EXPECT_TRUE(form.CheckTalrPos()->isChecked());
    EXPECT_FALSE(form.CheckTalrPos()->isHidden());
    // The ticked option also reaches the drawn sheet as codeInLine.
    EXPECT_TRUE(form.document().addressSheet().codeInLine);
}

TEST_F(Form1Test, OnlyTheExactCommandLineAsksForTheHandOff)
{
    const struct {
        const char* commandLine;
        bool handOff;
    } cases[] = {{"zapp5", true}, {"", false}, {"ZAPP5", false}, {"Zapp5", false},
                 {"zapp5 ", false}, {" zapp5", false}, {"zapp55", false}, {"zapp5 x", false}};
    for (const auto& c : cases) {
        // The match is exact and case-sensitive, with no trimming: an extra space, digit or word,
        // or a different case, fails.
        EXPECT_EQ(DocumentStartUp::isHandOffCommandLine(QString::fromUtf8(c.commandLine)), c.handOff) << c.commandLine;
    }
    // No version marker here: the take-over asks the version question.
    prompter.queueAnswer(Prompter::Answer::No);
    EXPECT_TRUE(start(QStringLiteral("zapp5")).handOffRequested());
    EXPECT_FALSE(start(QStringLiteral("zapp")).handOffRequested());
}

TEST_F(Form1Test, FontListOffersEachVerticalFaceOnceAndSorted)
{
    faces = FixedFaceList({QStringLiteral("Zeta"), QStringLiteral("@Zeta"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("@IPAMincho"), QStringLiteral("IPAMincho"), QStringLiteral("@alpha"),
                           QStringLiteral("alpha"), QStringLiteral("Plain Only")});
    Form1& form = start();
    QStringList offered;
    for (int i = 0; i < form.ComboFont()->count(); ++i)
        offered << form.ComboFont()->itemText(i);
    // Only faces with a matching "@" vertical face are offered, each once and without the "@";
    // "DejaVu Sans" and "Plain Only" have none and are dropped. The order is not by character
    // code, which would put "alpha" last.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("alpha"), QStringLiteral("IPAMincho"), QStringLiteral("Zeta")}));
    EXPECT_EQ(form.ComboFont()->currentText(), QStringLiteral("IPAMincho"));
}

TEST_F(Form1Test, FontListWithoutTheInputFaceSelectsNothing)
{
    faces = FixedFaceList({QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP"),
                           QStringLiteral("@Noto Serif CJK JP")});
    Form1& form = start();
    // IPAMincho has no "@" face here, so only Noto Serif CJK JP is offered; the default face is
    // missing, so no item is current and the sheet's face stays empty.
    EXPECT_EQ(form.ComboFont()->count(), 1);
    EXPECT_EQ(form.ComboFont()->currentIndex(), -1);
    EXPECT_EQ(form.document().addressSheet().face, QString());
}

TEST_F(Form1Test, LineBreaksAreRemovedExceptALoneLineFeed)
{
    Form1& form = start();
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {
        {"東京都\r\n千代田区", "東京都千代田区"},
        {"東京都\r千代田区", "東京都千代田区"},
        {"東京都\n千代田区", "東京都\n千代田区"},
        {"\r\n\r\r\n", ""},
        {"一\r\n\n二", "一\n二"},
    };
    // Each case goes through both an addressee input and a sender input. Carriage returns, alone
    // or before a line feed, are removed, and a line feed not preceded by one is kept: in
    // "一\r\n\n二" the pair goes and the second line feed stays.
    for (const auto& c : cases) {
        form.Text1(1)->setText(QString::fromUtf8(c.given));
        EXPECT_EQ(form.Text1(1)->text(), QString::fromUtf8(c.kept)) << c.given;
        form.Text2(5)->setText(QString::fromUtf8(c.given));
        EXPECT_EQ(form.Text2(5)->text(), QString::fromUtf8(c.kept)) << c.given;
    }
}

TEST_F(Form1Test, TypedTextWithALineBreakEndsUpOnOneLine)
{
    Form1& form = start();
    activate(form);
    form.Text1(1)->setFocus();
    // Text committed by an input method passes the same filter as setText, and the document gets
    // the filtered line.
    QInputMethodEvent typing;
    typing.setCommitString(QStringLiteral("大阪府\r\n大阪市"));
    QApplication::sendEvent(form.Text1(1), &typing);
    EXPECT_EQ(form.Text1(1)->text(), QStringLiteral("大阪府大阪市"));
    EXPECT_EQ(form.document().addressSheet().addressee[1], QStringLiteral("大阪府大阪市"));
}

TEST_F(Form1Test, FocusSelectsTheWholeText)
{
    Form1& form = start();
    activate(form);
    form.Text1(2)->setText(QStringLiteral("丸の内1-1"));
    // A mouse focus reason counts as focus given, so the whole text is selected.
    form.Text1(2)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form.Text1(2)->selectedText(), QStringLiteral("丸の内1-1"));
}

// The focus given to an input selects its text; the focus that comes back to it (with its
// window, or when a context menu closes, whose "貼り付け" would otherwise replace the whole line)
// leaves the caret where it was.
TEST_F(Form1Test, OnlyTheFocusGivenSelectsTheWholeText)
{
    Form1& form = start();
    activate(form);
    QLineEdit* input = form.Text1(3);
    input->setText(QStringLiteral("丸の内ビル"));
    const struct {
        Qt::FocusReason reason;
        bool selects;
    } cases[] = {
        {Qt::TabFocusReason, true},           {Qt::BacktabFocusReason, true}, {Qt::MouseFocusReason, true},
        {Qt::ShortcutFocusReason, true},      {Qt::OtherFocusReason, true},   {Qt::ActiveWindowFocusReason, false},
        {Qt::PopupFocusReason, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.reason));
        input->deselect();
        // The caret is put at 2 with nothing selected before each event, so a reason that selects
        // shows a selection and one that does not must leave the caret at 2.
        input->setCursorPosition(2);
        // The focus-in event is sent straight to the input, so only the reason differs between
        // cases.
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(input, &in);
        EXPECT_EQ(input->hasSelectedText(), c.selects);
        if (!c.selects) {
            EXPECT_EQ(input->cursorPosition(), 2);
        }
    }
}

TEST_F(Form1Test, AClickThatGivesTheFocusSelectsTheWholeTextAndASecondPlacesTheCaret)
{
    Form1& form = start();
    activate(form);
    QLineEdit* input = form.Text1(3);
    input->setText(QStringLiteral("丸の内ビル"));
    form.Text1(1)->setFocus();
    // Between the second and the third character.
    const QPoint inside(input->fontMetrics().horizontalAdvance(QStringLiteral("丸の")) + 4, input->height() / 2);
    QTest::mouseClick(input, Qt::LeftButton, {}, inside);
    ASSERT_TRUE(input->hasFocus());
    EXPECT_EQ(input->selectedText(), QStringLiteral("丸の内ビル"));
    // The second click, with the focus already in the input, clears the selection and places the
    // caret instead.
    QTest::mouseClick(input, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(input->selectedText().isEmpty());
    EXPECT_LT(input->cursorPosition(), input->text().size());
}

TEST_F(Form1Test, ATypedHonorificIsNotCompleted)
{
    Form1& form = start();
    activate(form);
    QComboBox* list = form.ComboKeisyou(0);
    list->setFocus();
    list->lineEdit()->clear();
    QInputMethodEvent typing;
    typing.setCommitString(QStringLiteral("御"));
    QApplication::sendEvent(list->lineEdit(), &typing);
    // Return is sent to whatever holds the focus; the typed 御 must stay as typed and reach the
    // document.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(list->currentText(), QStringLiteral("御"));
    EXPECT_EQ(form.document().ComboKeisyou(0), QStringLiteral("御"));
}

TEST_F(Form1Test, EnterMovesTheFocusInTheAddressOrder)
{
    Form1& form = start();
    activate(form);
    const struct {
        QWidget* from;
        QWidget* to;
    } order[] = {
        {form.Text1(0), form.Text1(1)}, {form.Text1(1), form.Text1(2)}, {form.Text1(2), form.Text1(3)},
        {form.Text1(3), form.Text1(4)}, {form.Text1(4), form.ComboKeisyou(0)}, {form.Text1(5), form.ComboKeisyou(1)},
        {form.ComboKeisyou(0), form.Text1(5)}, {form.ComboKeisyou(1), form.Combo1()},
        {form.Text2(0), form.Text2(1)}, {form.Text2(1), form.Text2(2)}, {form.Text2(2), form.Text2(3)},
        {form.Text2(3), form.Text2(4)}, {form.Text2(4), form.Text2(5)}, {form.Text2(5), form.Text1(0)},
    };
    for (const auto& step : order) {
        step.from->setFocus();
        ASSERT_TRUE(step.from->hasFocus()) << step.from->metaObject()->className();
        // Return is sent to the widget actually holding the focus, so the key takes the path a
        // user's key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(step.to->hasFocus()) << "from " << step.from->metaObject()->className();
    }
    // The honorific typed before Enter stays as typed and does not join the offered list.
    form.ComboKeisyou(0)->setFocus();
    form.ComboKeisyou(0)->setEditText(QStringLiteral("先生"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.ComboKeisyou(0)->currentText(), QStringLiteral("先生"));
    EXPECT_EQ(form.ComboKeisyou(0)->count(), 4);
}

TEST_F(Form1Test, DirectionSwitchSetsCaptionAndStampInputs)
{
    Form1& form = start();
    // Index 0 is vertical writing: the sender caption changes, and the second sender tick box, the
    // stamp text and the stamp colour are disabled.
    form.Combo1()->setCurrentIndex(0);
    EXPECT_EQ(form.CheckS(1)->text(), QStringLiteral("■差出人                 [ 縦書き用 ]"));
    EXPECT_FALSE(form.CheckS(2)->isEnabled());
    EXPECT_FALSE(form.ComboStm()->isEnabled());
    EXPECT_FALSE(form.LabelStmCo()->isEnabled());
    EXPECT_EQ(form.document().LastDirection(), 0);
    EXPECT_EQ(form.document().addressSheet().direction, WritingDirection::Vertical);
    // Back to horizontal, the caption returns and the stamp colour input is enabled again.
    form.Combo1()->setCurrentIndex(1);
    EXPECT_EQ(form.CheckS(1)->text(), QStringLiteral("■差出人 [ 横書き用 ]"));
    EXPECT_TRUE(form.LabelStmCo()->isEnabled());
    EXPECT_EQ(form.document().LastDirection(), 1);
}

TEST_F(Form1Test, StampColourClickTogglesBetweenBlackAndRed)
{
    Form1& form = start();
    activate(form);
    QSignalSpy redraws(&form, &Form1::previewRedrawn);
    // Shown explicitly so the click lands on a visible label.
    form.LabelStmCo()->show();
    QTest::mouseClick(form.LabelStmCo(), Qt::LeftButton);
    // The first click turns black, 0, into 255, the red; a second click turns it back.
    EXPECT_EQ(form.LabelStmCo()->colour(), 255);
    QTest::mouseClick(form.LabelStmCo(), Qt::LeftButton);
    EXPECT_EQ(form.LabelStmCo()->colour(), 0);
    // At least one redraw per colour change, since the window has been activated.
    EXPECT_GE(redraws.count(), 2);
}

TEST_F(Form1Test, RedrawAfterActivationFillsThePreview)
{
    Form1& form = start();
    QSignalSpy redraws(&form, &Form1::previewRedrawn);
    activate(form);
    // The first activation enables drawing and redraws exactly once, and the preview pixmap is
    // drawn at the label's own size.
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_TRUE(form.document().DrawingEnabled());
    EXPECT_EQ(form.Picture2()->pixmap().size(), form.Picture2()->size());

    redraws.clear();
    form.Text1(4)->setText(QStringLiteral("山田太郎"));
    EXPECT_EQ(redraws.count(), 1);
    // An honorific typed into the combo's edit text redraws too, not only a choice from the list.
    form.ComboKeisyou(1)->setEditText(QStringLiteral("御中"));
    EXPECT_EQ(redraws.count(), 2);
    form.Text1(4)->setText(QStringLiteral("山田太郎"));  // the same text raises nothing
    EXPECT_EQ(redraws.count(), 2);

    const AddressSheet sheet = form.document().addressSheet();
    EXPECT_EQ(sheet.addressee[4], QStringLiteral("山田太郎"));
    EXPECT_EQ(sheet.honorifics[1], QStringLiteral("御中"));
    // The sheet names its paper by the paper list's item text, here item 0.
    EXPECT_EQ(sheet.paper.row, form.ComboP()->itemText(0));
    EXPECT_EQ(sheet.face, QStringLiteral("IPAMincho"));
}

TEST_F(Form1Test, LaterActivationsNeitherRedrawNorAsk)
{
    Form1& form = start();
    activate(form);
    QSignalSpy redraws(&form, &Form1::previewRedrawn);
    QWidget other;
    other.show();
    // Activating another window and then this one again gives the form a later activation, which
    // must neither redraw nor ask.
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(redraws.count(), 0);
    EXPECT_TRUE(prompter.questions().isEmpty());
}

}  // namespace
}  // namespace quenby
