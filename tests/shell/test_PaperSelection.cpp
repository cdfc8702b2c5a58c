/*
 * Tests choosing a paper in Form1's ComboP on the Form1Harness fixture, whose prompter records
 * every message box and plays back queued answers. Vertical writing (Combo1 at index 0) refuses
 * landscape papers with one warning and falls back to an upright paper, while the other writing
 * keeps them and shows LabelYoko under the preview. The preview's geometry is checked two ways: on
 * screen in millimetres through ScreenMm, and as the pure numbers PreviewPlacement::forPaper
 * returns. Other tests cover the New Year card's sender question, one previewRedrawn per
 * selection, and the Option1 size class that each paper change resets.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

#include "shell/PictureButton.h"
#include "shell/Form1Harness.h"
#include "shell/PictureAdjust.h"
#include "shell/PreviewPlacement.h"
#include "shell/ScreenMm.h"

namespace quenby {
namespace {

using PaperSelectionTest = Form1Harness;

// Compared with the whole message text, so the \r\n between its two lines must match exactly.
const QString kRefusal = QStringLiteral("縦書き書式で横長用紙へのは印刷できません\r\n縦長で使用して下さい");
const QString kSenderQuestion = QStringLiteral("差出人を表に印刷しますか？");

TEST_F(PaperSelectionTest, VerticalWritingRefusesLandscapePapersOnce)
{
    // Each refused landscape index is paired with the upright index the combo must end on.
    const struct {
        int chosen;
        int replacement;
    } cases[] = {{3, 2}, {5, 4}, {13, 0}, {14, 0}};
    for (const auto& c : cases) {
        // A fresh form for each case, so prompts and choices from an earlier case cannot leak in;
        // prompter.clear() drops whatever switching Combo1 asked.
        Form1& form = start();
        form.Combo1()->setCurrentIndex(0);
        prompter.clear();

        form.ComboP()->setCurrentIndex(c.chosen);

        // Exactly one question: setting the replacement index must not raise the warning a second
        // time.
        ASSERT_EQ(prompter.questions().size(), 1) << c.chosen;
        const auto& message = prompter.questions().front();
        EXPECT_EQ(message.title, Form1::kCaption);
        EXPECT_EQ(message.text, kRefusal);
        EXPECT_EQ(message.icon, Prompter::Icon::Warning);
        EXPECT_EQ(message.buttons, Prompter::Buttons::Ok);
        EXPECT_EQ(form.ComboP()->currentIndex(), c.replacement) << c.chosen;
        // The document and the address sheet must take the replacement paper's size and scale, not
        // the refused paper's.
        const PaperEntry paper = PaperCatalogue::entry(c.replacement);
        EXPECT_EQ(form.document().PaperWidthMm(), paper.widthMm);
        EXPECT_EQ(form.document().PaperHeightMm(), paper.heightMm);
        EXPECT_FLOAT_EQ(form.document().PreviewScale(), float(paper.previewScale));
        EXPECT_TRUE(form.LabelYoko()->isHidden());
        EXPECT_EQ(form.document().addressSheet().paper.index, c.replacement);
    }
}

TEST_F(PaperSelectionTest, HorizontalWritingTakesLandscapePapersWithTheFeedNote)
{
    Form1& form = start();
    form.ComboP()->setCurrentIndex(5);
    // No warning at all, because start() does not leave Combo1 at index 0.
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_EQ(form.ComboP()->currentIndex(), 5);
    EXPECT_FALSE(form.LabelYoko()->isHidden());
    const ScreenMm mm(form);
    const QRect preview = form.Picture2()->geometry();
    // LabelYoko's top lies 3 mm below the preview's bottom edge, within half a millimetre.
    EXPECT_NEAR(mm.yMm(form.LabelYoko()->y()), mm.yMm(preview.y()) + mm.yMm(preview.height()) + 3, 0.5);
    EXPECT_EQ(form.document().TextIchi(3), QStringLiteral("25"));

    // Turning to vertical writing does not refuse the paper already chosen; the next selection does.
    form.Combo1()->setCurrentIndex(0);
    // Changing the writing does not check the paper already chosen.
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_EQ(form.ComboP()->currentIndex(), 5);
}

TEST_F(PaperSelectionTest, PreviewIsSizedAndCentredForThePaper)
{
    Form1& form = start();
    const ScreenMm mm(form);
    // Two upright and two landscape papers, so both orientations are sized and centred.
    for (int i : {0, 3, 12, 13}) {
        form.ComboP()->setCurrentIndex(i);
        const PaperEntry paper = PaperCatalogue::entry(i);
        const double width = paper.widthMm * paper.previewScale;
        const double height = paper.heightMm * paper.previewScale;
        const QRect preview = form.Picture2()->geometry();
        // Pixels are whole, so the millimetres agree to about one pixel.
        const double pixel = mm.xMm(1) + 0.01;
        EXPECT_NEAR(mm.xMm(preview.width()), width, pixel) << i;
        EXPECT_NEAR(mm.yMm(preview.height()), height, pixel) << i;
        // The same rule PreviewPlacement applies: centred in the client height less 32 mm, then
        // moved down 31 mm.
        EXPECT_NEAR(mm.yMm(preview.y()), (form.clientHeightMm() - 32 - height) / 2 + 31, pixel) << i;
        EXPECT_NEAR(mm.xMm(preview.x()), (mm.xMm(form.CommandOption(5)->x()) - width) / 2, pixel) << i;
        // Label4 is the preview's shadow: the same size, offset 1 mm right and 1 mm down.
        EXPECT_EQ(form.Label4()->size(), preview.size()) << i;
        EXPECT_NEAR(mm.xMm(form.Label4()->x() - preview.x()), 1, pixel) << i;
        EXPECT_NEAR(mm.yMm(form.Label4()->y() - preview.y()), 1, pixel) << i;
        // The ShapeKitte box scales with the paper: 20 mm wide and 5 mm from the top before the
        // scale.
        EXPECT_NEAR(mm.xMm(form.ShapeKitte()->width()), 20 * paper.previewScale, pixel) << i;
        EXPECT_NEAR(mm.yMm(form.ShapeKitte()->y()), 5 * paper.previewScale, pixel) << i;
    }
}

TEST(PreviewPlacement, EveryPaperShowsWholeInTheHeightTheWindowKeeps)
{
    // Checks every catalogue entry against the height clientHeightNeededMm reports, not just a
    // sample.
    const double client = PreviewPlacement::clientHeightNeededMm();
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        const auto place = PreviewPlacement::forPaper(PaperCatalogue::entry(i), client, 104);
        EXPECT_GE(place.picture2.top(), 31) << i << ": below the toolbar";
        EXPECT_LE(place.label4.bottom(), client) << i << ": the shadow shows whole";
    }
    // The tallest preview, the long envelope no. 3 at 0.5, needs more than a frame of a few
    // millimetres leaves of the window's outer 151.6 mm.
    EXPECT_GT(client, 151.6 - 5);
}

// Left is the preview width centred in the 104 mm passed in, e.g. (104 − 70) / 2 = 17 for paper 0;
// top follows the height rule, e.g. (151.6 − 32 − 117.5) / 2 + 31 = 32.05 for paper 4.
TEST(PreviewPlacement, FollowsThePaperInMillimetres)
{
    const struct {
        int paper;
        double left, top, width, height;
    } cases[] = {
        {0, 17, 39, 70, 103.6},      // (151.6 - 32 - 103.6) / 2 + 31
        {3, 11, 72.8, 82, 36},
        {4, 22, 32.05, 60, 117.5},
        {12, 16, 41, 72, 99.6},
    };
    for (const auto& c : cases) {
        const auto place = PreviewPlacement::forPaper(PaperCatalogue::entry(c.paper), 151.6, 104);
        EXPECT_NEAR(place.picture2.left(), c.left, 0.01) << c.paper;
        EXPECT_NEAR(place.picture2.top(), c.top, 0.01) << c.paper;
        EXPECT_NEAR(place.picture2.width(), c.width, 0.01) << c.paper;
        EXPECT_NEAR(place.picture2.height(), c.height, 0.01) << c.paper;
        EXPECT_NEAR(place.label4.left(), c.left + 1, 0.01) << c.paper;
        EXPECT_NEAR(place.label4.top(), c.top + 1, 0.01) << c.paper;
        EXPECT_NEAR(place.labelYokoTop, c.top + c.height + 3, 0.01) << c.paper;
    }
    // The postcard's box is 20 × 25 mm and 5 mm in, scaled by 0.7: 14 × 17.5 at 3.5 mm.
    const auto postcard = PreviewPlacement::forPaper(PaperCatalogue::entry(0), 151.6, 104);
    EXPECT_NEAR(postcard.shapeKitte.left(), 3.5, 0.01);
    EXPECT_NEAR(postcard.shapeKitte.top(), 3.5, 0.01);
    EXPECT_NEAR(postcard.shapeKitte.width(), 14, 0.01);
    EXPECT_NEAR(postcard.shapeKitte.height(), 17.5, 0.01);
}

// During start-up the card only swaps ImageNenga in for ShapeKitte; the sender question waits for
// the first activation.
TEST_F(PaperSelectionTest, NewYearCardAsksAtFirstActivationNotDuringStartUp)
{
    Form1& form = start();
    // As the restore of the settings would: the New Year card chosen before the window shows.
    form.ComboP()->setCurrentIndex(1);
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_FALSE(form.ImageNenga()->isHidden());
    EXPECT_TRUE(form.ShapeKitte()->isHidden());

    // The queued No answers the question asked by activate(), and leaves CheckS(1) unticked.
    prompter.queueAnswer(Prompter::Answer::No);
    activate(form);
    ASSERT_EQ(prompter.questions().size(), 1);
    const auto& question = prompter.questions().front();
    EXPECT_EQ(question.text, kSenderQuestion);
    EXPECT_EQ(question.title, Form1::kCaption);
    EXPECT_EQ(question.icon, Prompter::Icon::Question);
    EXPECT_EQ(question.buttons, Prompter::Buttons::YesNo);
    EXPECT_FALSE(form.CheckS(1)->isChecked());

    // Running, the card asks every time it is selected.
    form.ComboP()->setCurrentIndex(0);
    EXPECT_FALSE(form.ImageNenga()->isVisible());
    EXPECT_TRUE(form.ShapeKitte()->isVisible());
    // Yes ticks CheckS(1); pendingAnswers of 0 proves the question really consumed the queued
    // answer.
    prompter.queueAnswer(Prompter::Answer::Yes);
    form.ComboP()->setCurrentIndex(1);
    EXPECT_EQ(prompter.questions().size(), 2);
    EXPECT_TRUE(form.CheckS(1)->isChecked());
    EXPECT_EQ(prompter.pendingAnswers(), 0);
}

// Whatever a selection changes, offsets, the size class, the card's tick or a refusal's fallback,
// the preview is redrawn exactly once.
TEST_F(PaperSelectionTest, AChosenPaperDrawsThePreviewOnce)
{
    Form1& form = start();
    activate(form);
    // The new paper's offsets differ from the current ones, so the layout takes them as well.
    form.document().setTextPt(9, QStringLiteral("2"));
    form.Option1(2)->setChecked(true);
    QSignalSpy redrawn(&form, &Form1::previewRedrawn);

    form.ComboP()->setCurrentIndex(9);
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(form.document().TextIchi(0), QStringLiteral("2"));
    EXPECT_TRUE(form.Option1(1)->isChecked());

    // The New Year card with its question and the answer's tick.
    redrawn.clear();
    prompter.queueAnswer(Prompter::Answer::No);
    form.ComboP()->setCurrentIndex(PaperCatalogue::kNewYearCard);
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_FALSE(form.CheckS(1)->isChecked());

    // A refused landscape paper ends on its upright form, drawn once.
    form.Combo1()->setCurrentIndex(0);
    redrawn.clear();
    // The refusal sets index 2 itself, and that nested change must not add a second redraw.
    form.ComboP()->setCurrentIndex(3);
    EXPECT_EQ(redrawn.count(), 1);
    EXPECT_EQ(form.ComboP()->currentIndex(), 2);
}

// Choosing any paper puts Option1(1) back with scale 1.2; Option1(2) gives 1.4 on papers 0 and 1
// and 1.25 on the rest, and Option1(0) gives 1.0.
TEST_F(PaperSelectionTest, LargeSizeClassIsSmallerOnEnvelopesAndResetByThePaper)
{
    Form1& form = start();
    const struct {
        int paper;
        float large;
    } cases[] = {{0, 1.4f}, {1, 1.4f}, {2, 1.25f}, {5, 1.25f}, {12, 1.25f}, {14, 1.25f}};
    for (const auto& c : cases) {
        form.ComboP()->setCurrentIndex(c.paper);
        EXPECT_TRUE(form.Option1(1)->isChecked()) << c.paper;
        EXPECT_FLOAT_EQ(form.document().FontScale(), 1.2f) << c.paper;
        form.Option1(2)->setChecked(true);
        EXPECT_FLOAT_EQ(form.document().FontScale(), c.large) << c.paper;
        EXPECT_FLOAT_EQ(form.document().addressSheet().FontScale, c.large) << c.paper;
        form.Option1(0)->setChecked(true);
        EXPECT_FLOAT_EQ(form.document().FontScale(), 1.0f) << c.paper;
        // Each case ends with Option1(2) checked, so the next paper change has to reset it.
        form.Option1(2)->setChecked(true);
    }
    form.ComboP()->setCurrentIndex(0);
    EXPECT_TRUE(form.Option1(1)->isChecked());
    EXPECT_FLOAT_EQ(form.document().FontScale(), 1.2f);
}

TEST_F(PaperSelectionTest, MarkerFollowsTheCurrentPaperRow)
{
    Form1& form = start();
    form.ComboP()->setCurrentIndex(9);
    // The marker's y equals the y of the current paper's name label in the adjustment panel.
    EXPECT_EQ(form.pictureAdjust()->LabelAdjust()->y(), form.pictureAdjust()->LabelPName(9)->y());
    EXPECT_EQ(form.document().TextIchi(3), QStringLiteral("30"));
}

}  // namespace
}  // namespace quenby
