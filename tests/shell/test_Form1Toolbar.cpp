/*
 * Tests the window's toolbar and the commands behind its buttons, with the harness's launcher and
 * prompter recording what is started, opened and asked. Buttons are reached by CommandOption index
 * and their order checked by x position. A hover mask from ShapeCMask tints the button under the
 * pointer and must go when the pointer moves off, leaves the window, drags a press away, or a
 * command runs.
 */
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include "base/Cp932.h"
#include "document/KeyboardHandler.h"
#include "shell/Form1Harness.h"
#include "shell/HoverHighlight.h"
#include "shell/PictureButton.h"
#include "shell/PictureOption.h"
#include "shell/ScreenMm.h"
#include "support/FileBytes.h"

namespace quenby {
namespace {

class Form1ToolbarTest : public Form1Harness {
protected:
    Form1& startActive()
    {
        Form1& form = start();
        activate(form);
        return form;
    }
    QString dataFile(Form1& form, const QString& name) { return form.document().DataFolder() + QLatin1Char('/') + name; }
    // Puts a small script under the given name in the program folder, so the form finds the
    // companion and hands its start to the launcher.
    void installCompanion(const QString& name)
    {
        ASSERT_TRUE(QDir().mkpath(environment().programFolder));
        test::WriteFileBytes(environment().programFolder + QLatin1Char('/') + name, "#!/bin/sh\n");
    }
    // Saves a 236 by 118 red PNG as mquen.sys and dispatches the handler command after which the
    // document shows it; the assertion stops the test if it does not.
    void deliverStamp(Form1& form)
    {
        QImage picture(236, 118, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(dataFile(form, QStringLiteral("mquen.sys")), "PNG"));
        form.keyboardHandler().dispatch(QStringLiteral("123_1"));
        ASSERT_TRUE(form.document().stamp().shown);
    }
    static void hover(QWidget* widget) { QTest::mouseMove(widget, widget->rect().center()); }
};

TEST_F(Form1ToolbarTest, TheToolbarHoldsItsCommandsInOrderWithTheirTooltips)
{
    Form1& form = startActive();
    const struct {
        int index;
        const char* toolTip;
    } toolbar[] = {{4, "印刷"}, {3, "あて先の保存、呼び出し"}, {7, "スタンプ文字画像の作成・配置"},
                   {2, "Vorliskホームページへアクセスします"}, {1, "説明書"}, {0, "設定"}};
    // Starting at -1 lets a button at x 0 pass, and each later button must lie strictly right of
    // the last, which checks the table's order.
    int lastX = -1;
    for (const auto& b : toolbar) {
        PictureButton* button = form.CommandOption(b.index);
        ASSERT_NE(button, nullptr) << b.index;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.toolTip));
        EXPECT_GT(button->x(), lastX) << b.index;
        EXPECT_EQ(button->y(), form.CommandOption(4)->y()) << b.index;
        lastX = button->x();
    }
    // The postal button lies outside the row, left of the postcode input; 6 and 9 are close
    // buttons, not part of it either.
    PictureButton* postal = form.CommandOption(5);
    EXPECT_EQ(postal->toolTip(), QStringLiteral("Talrik"));
    EXPECT_LT(postal->geometry().right(), form.Text1(0)->x());
    EXPECT_EQ(form.CommandOption(6)->toolTip(), QStringLiteral("閉じる"));
    EXPECT_EQ(form.CommandOption(9)->toolTip(), QStringLiteral("閉じる"));
}

TEST_F(Form1ToolbarTest, TheHighlightTintsTheButtonUnderThePointerUntilACommandRuns)
{
    Form1& form = startActive();
    PictureButton* homePage = form.CommandOption(2);
    hover(homePage);
    QWidget* mask = form.ShapeCMask(0);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(mask->geometry(), homePage->geometry());
    EXPECT_EQ(form.HighlightIndex(), 0);

    // The tint keeps red and green and halves blue: a bitwise AND with &H0080FFFF.
    const QImage plain = homePage->grab().toImage();
    const QImage tinted = form.grab(homePage->geometry()).toImage();
    const QPoint corner(1, 1);  // the window's own background, outside the globe
    const QRgb under = plain.pixel(corner);
    // Masking with 0xFFFFFF drops alpha; 0xFFFF80 keeps red and green whole and only blue's top
    // bit, so a blue of 0xF0 reads 0x80 and 0x7F reads 0.
    EXPECT_EQ(tinted.pixel(corner) & 0xFFFFFF, under & 0xFFFF80 & 0xFFFFFF);

    // Moving over the preview takes it away.
    hover(form.Picture2());
    EXPECT_FALSE(mask->isVisible());

    // The settings panel's close button has the panel's own highlight.
    QTest::mouseClick(form.CommandOption(0), Qt::LeftButton);
    ASSERT_TRUE(form.pictureOption()->isVisible());
    hover(form.CommandOption(6));
    EXPECT_EQ(form.HighlightIndex(), 1);
    ASSERT_NE(form.ShapeCMask(1), nullptr);
    EXPECT_EQ(form.ShapeCMask(1)->parentWidget(), form.pictureOption());
    EXPECT_TRUE(form.ShapeCMask(1)->isVisible());
    QTest::mouseClick(form.CommandOption(6), Qt::LeftButton);
    EXPECT_FALSE(form.ShapeCMask(1)->isVisible());
    EXPECT_FALSE(form.pictureOption()->isVisible());

    // After a command the highlight stays away until the pointer moves over a button again.
    hover(homePage);
    EXPECT_TRUE(mask->isVisible());
    QTest::mouseClick(homePage, Qt::LeftButton);
    EXPECT_FALSE(mask->isVisible());
    ASSERT_EQ(launcher.urls().size(), 1);
}

TEST_F(Form1ToolbarTest, TheHighlightGoesWhenThePointerLeavesTheWindowOrAPressIsDraggedOff)
{
    Form1& form = startActive();
    PictureButton* homePage = form.CommandOption(2);
    const QPoint overPreview = form.Picture2()->mapTo(&form, form.Picture2()->rect().center());
    hover(homePage);
    QWidget* mask = form.ShapeCMask(0);
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->isVisible());

    // A press dragged off the button onto the preview: the button holds the mouse, so the
    // moves come to it, as the window gives them to a pressed widget, and the preview hears none.
    QTest::mousePress(homePage, Qt::LeftButton, Qt::NoModifier, homePage->rect().center());
    // Builds each move by hand with LeftButton held and sends it to the button, which holds the
    // press; points are given in form coordinates and mapped into the button's.
    const auto dragTo = [&](QPoint inForm) {
        const QPoint local = homePage->mapFrom(&form, inForm);
        QMouseEvent move(QEvent::MouseMove, local, homePage->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(homePage, &move);
    };
    dragTo(overPreview);
    EXPECT_FALSE(mask->isVisible());
    // Back over the button, still pressed, it is tinted again; released off it, nothing runs.
    dragTo(homePage->mapTo(&form, homePage->rect().center()));
    EXPECT_TRUE(mask->isVisible());
    dragTo(overPreview);
    // Released over the preview, the press runs nothing: the mask is gone and no link is opened.
    QTest::mouseRelease(homePage, Qt::LeftButton, Qt::NoModifier, homePage->mapFrom(&form, overPreview));
    EXPECT_FALSE(mask->isVisible());
    EXPECT_TRUE(launcher.urls().isEmpty());

    // The pointer leaves the window straight from the button, over no surface of it.
    QTest::mouseMove(homePage, homePage->rect().topLeft() + QPoint(2, 2));
    ASSERT_TRUE(mask->isVisible());
    // The Leave event is sent to the QWindow directly, so no widget ever gets a move off the
    // button before the mask must go.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form.windowHandle(), &leave);
    EXPECT_FALSE(mask->isVisible());
}

TEST_F(Form1ToolbarTest, ThePostalButtonSearchesOrWithAShiftKeyTakesTheLastAnswer)
{
    Form1& form = startActive();
    installCompanion(QStringLiteral("talr.exe"));
    form.Text1(0)->setText(QStringLiteral("1000001"));
    form.Text1(1)->setText(QStringLiteral("大阪府"));

    // A right-button click still searches: the companion is started once with a single argument
    // and focus goes to the postcode input.
    QTest::mouseClick(form.CommandOption(5), Qt::RightButton);
    ASSERT_EQ(launcher.starts().size(), 1);
    EXPECT_EQ(launcher.starts()[0].arguments, QStringList{QStringLiteral("Quenby[Vorliskアプリ]")});
    EXPECT_EQ(QApplication::focusWidget(), form.Text1(0));

    test::WriteFileBytes(dataFile(form, QStringLiteral("tlrC.sys")),
                         EncodeCp932(QStringLiteral("1500001\r\n大阪府大阪市\r\n"), Unmappable::Question));
    // With Control held the click starts nothing and reads the CRLF lines of tlrC.sys instead,
    // replacing both inputs and leaving the cursor at the end of the address.
    QTest::mouseClick(form.CommandOption(5), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(form.Text1(0)->text(), QStringLiteral("1500001"));
    EXPECT_EQ(form.Text1(1)->text(), QStringLiteral("大阪府大阪市")) << "replaced without asking";
    EXPECT_EQ(QApplication::focusWidget(), form.Text1(1));
    EXPECT_EQ(form.Text1(1)->cursorPosition(), form.Text1(1)->text().size());
    EXPECT_EQ(launcher.starts().size(), 1) << "nothing started";
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(Form1ToolbarTest, TheStampImageShowsWhereTheDocumentPlacesItAndTheStampCommandTakesItAway)
{
    Form1& form = startActive();
    installCompanion(QStringLiteral("kordo.exe"));
    deliverStamp(form);
    const ScreenMm mm(form);
    EXPECT_TRUE(form.Image1()->isVisible());
    // The document keeps the place on the paper; the preview shows the paper at its factor.
    const QRectF place = form.document().stamp().place;
    // The expected rectangle is the document's place scaled by PreviewScale, then converted by the
    // ScreenMm built for this form.
    const double scale = form.document().PreviewScale();
    EXPECT_EQ(form.Image1()->geometry(), mm.rect(QRectF(place.topLeft() * scale, place.size() * scale)));
    EXPECT_EQ(form.Image1()->parentWidget(), form.Picture2());

    // Shown: the command only takes it away.
    QTest::mouseClick(form.CommandOption(7), Qt::LeftButton);
    EXPECT_FALSE(form.Image1()->isVisible());
    EXPECT_TRUE(launcher.starts().isEmpty());
    // Then it starts the tool.
    QTest::mouseClick(form.CommandOption(7), Qt::LeftButton);
    ASSERT_EQ(launcher.starts().size(), 1);
    EXPECT_EQ(launcher.starts()[0].arguments, (QStringList{QStringLiteral("quen"), QStringLiteral("20")}));

    deliverStamp(form);
    form.ComboP()->setCurrentIndex(3);
    EXPECT_FALSE(form.Image1()->isVisible()) << "another paper takes it away";
}

TEST_F(Form1ToolbarTest, TheAddressBookCommandHandsOverTheAddresseeAndAsksWhenItIsMissing)
{
    Form1& form = startActive();
    form.Text1(4)->setText(QStringLiteral("山田太郎"));
    // The answer is queued before the click because the question is asked inside it; Yes then
    // opens one link.
    prompter.queueAnswer(Prompter::Answer::Yes);
    QTest::mouseClick(form.CommandOption(3), Qt::LeftButton);
    // The name is handed over in CP932 inside pimb5r.sys, so the raw bytes are searched for its
    // encoded form.
    EXPECT_TRUE(test::FileBytes(dataFile(form, QStringLiteral("pimb5r.sys"))).contains(EncodeCp932(QStringLiteral("山田太郎"), Unmappable::Question)));
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_TRUE(prompter.questions()[0].text.startsWith(QStringLiteral("PimbrelVer23 ")));
    ASSERT_EQ(launcher.urls().size(), 1) << "Yes opens the home page";
}

}  // namespace
}  // namespace quenby
