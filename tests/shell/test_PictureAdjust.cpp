#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include "shell/PictureButton.h"
#include "shell/Form1Harness.h"
#include "shell/PictureAdjust.h"
#include "shell/PictureOption.h"

namespace quenby {
namespace {

using PictureAdjustTest = Form1Harness;

TEST_F(PictureAdjustTest, CommaBecomesAPointAndTheCurrentRowIsCopied)
{
    Form1& form = start();
    activate(form);
    QSignalSpy redraws(&form, &Form1::previewRedrawn);
    PictureAdjust& panel = *form.pictureAdjust();
    const struct {
        QLineEdit* input;
        int ichi;
    } columns[] = {{panel.TextPt(0), 0}, {panel.TextPy(0), 1}, {panel.TextPs(0), 2}};
    for (const auto& column : columns) {
        column.input->clear();
        redraws.clear();
        QTest::keyClicks(column.input, "1,5");
        EXPECT_EQ(column.input->text(), QStringLiteral("1.5"));
        EXPECT_EQ(form.document().TextIchi(column.ichi), QStringLiteral("1.5"));
        EXPECT_GT(redraws.count(), 0);
    }
}

TEST_F(PictureAdjustTest, RowOfAnotherPaperChangesOnlyThatRow)
{
    Form1& form = start();
    activate(form);
    QSignalSpy redraws(&form, &Form1::previewRedrawn);
    PictureAdjust& panel = *form.pictureAdjust();
    panel.TextPs(2)->selectAll();
    QTest::keyClicks(panel.TextPs(2), "-3,2");
    EXPECT_EQ(panel.TextPs(2)->text(), QStringLiteral("-3.2"));
    EXPECT_EQ(form.document().TextIchi(2), QStringLiteral("0"));
    EXPECT_EQ(redraws.count(), 0);

    // The next redraw after choosing that paper brings its row into the current offsets.
    form.ComboP()->setCurrentIndex(2);
    EXPECT_EQ(form.document().TextIchi(2), QStringLiteral("-3.2"));
    EXPECT_EQ(form.document().TextIchi(0), QStringLiteral("0"));
}

TEST_F(PictureAdjustTest, AcceptsFourCharactersAtMost)
{
    Form1& form = start();
    QLineEdit* input = form.pictureAdjust()->TextPy(7);
    input->clear();
    QTest::keyClicks(input, "-1.55");
    EXPECT_EQ(input->text(), QStringLiteral("-1.5"));
    input->setText(QStringLiteral("12345"));
    EXPECT_EQ(input->text(), QStringLiteral("1234"));
}

TEST_F(PictureAdjustTest, OpensBesideTheSettingsPanelWithTheCurrentRowSelected)
{
    Form1& form = start();
    activate(form);
    form.ComboP()->setCurrentIndex(12);
    form.pictureAdjust()->TextPt(12)->setText(QStringLiteral("-2"));
    PictureOption& settings = *form.pictureOption();
    settings.show();
    QTest::mouseClick(settings.CommandAdjust(), Qt::LeftButton);

    PictureAdjust& panel = *form.pictureAdjust();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.geometry().right(), settings.geometry().right());
    EXPECT_EQ(panel.y(), (form.height() - panel.height()) / 2);
    EXPECT_TRUE(panel.TextPt(12)->hasFocus());
    EXPECT_EQ(panel.TextPt(12)->selectedText(), QStringLiteral("-2"));
    EXPECT_EQ(panel.CommandOption9()->toolTip(), QStringLiteral("閉じる"));

    QTest::mouseClick(panel.CommandOption9(), Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
}

// Every caption of the panels shows whole: each of its lines fits the label's width, and all
// its lines its height.
TEST_F(PictureAdjustTest, EveryCaptionOfThePanelsShowsWhole)
{
    Form1& form = start();
    activate(form);
    for (QWidget* panel : {static_cast<QWidget*>(form.pictureAdjust()), static_cast<QWidget*>(form.pictureOption())}) {
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            const QFontMetrics metrics(label->font());
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            const QRect room = label->contentsRect();
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << line.toStdString();
            EXPECT_LE(metrics.height() * lines.size(), room.height()) << label->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace quenby
