/*
 * Tests the PictureAdjust panel, whose rows TextPt, TextPy and TextPs hold one paper's three
 * offsets each. Typed commas become points and input stops at four characters. An edit in the
 * current paper's row reaches the document's TextIchi and redraws the preview; other rows wait
 * until their paper is chosen. The calibration tests drive the modal FormPrt and CalibrationDialog
 * through WhenShown timers, then check the harness printer's jobs, the row sums and the undo
 * button.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTimer>

#include <functional>

#include "print/FormPrt.h"
#include "shell/CalibrationDialog.h"
#include "shell/PictureButton.h"
#include "shell/Form1Harness.h"
#include "shell/PictureAdjust.h"
#include "shell/PrintNotice.h"
#include "shell/PictureOption.h"
#include "support/PdfTools.h"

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
        // At least one redraw, since each typed key may redraw on its own.
        EXPECT_GT(redraws.count(), 0);
    }
}

TEST_F(PictureAdjustTest, RowOfAnotherPaperChangesOnlyThatRow)
{
    Form1& form = start();
    activate(form);
    QSignalSpy redraws(&form, &Form1::previewRedrawn);
    PictureAdjust& panel = *form.pictureAdjust();
    // Row 2 is not the current paper's row, so TextIchi(2) keeps "0" and nothing redraws.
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
    // Typing stops at four characters, so the last 5 is dropped; setText is cut to four characters
    // the same way.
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
    // Right edges line up with the settings panel, and the panel is centred vertically in the
    // form.
    EXPECT_EQ(panel.geometry().right(), settings.geometry().right());
    EXPECT_EQ(panel.y(), (form.height() - panel.height()) / 2);
    // The current paper's Pt field gets focus with its whole text selected, ready to be typed
    // over.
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
            // Measured with the label's own font, because a panel may set fonts that differ from
            // the default.
            const QFontMetrics metrics(label->font());
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            const QRect room = label->contentsRect();
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << line.toStdString();
            // Every line takes one full line height, so the label must be as tall as the line
            // count times that height.
            EXPECT_LE(metrics.height() * lines.size(), room.height()) << label->text().toStdString();
        }
    }
}

// Runs `act` on the modal dialog of type T as soon as it shows.
template <typename T>
void WhenShown(QObject* owner, std::function<void(T&)> act)
{
    // A polling timer, because the click that opens a modal dialog does not return until it
    // closes; the timer's ticks run inside the dialog's event loop. Stopping it before act runs
    // act only once, and parenting it to owner frees it if no dialog shows.
    auto* poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        }
    });
    poll->start();
}

class CalibrationOnThePanelTest : public Form1Harness {
protected:
    // Clicks a row's calibration button, starts the print in the print dialog and, if the
    // readings are given, types them into the calibration dialog and applies them; otherwise
    // cancels it.
    void calibrate(Form1& form, int row, std::optional<std::pair<const char*, const char*>> readings)
    {
        // Shows that the calibration dialog appeared, since the lambda never runs otherwise.
        bool asked = false;
        // Both watchers are armed before the click that opens them, because that click blocks
        // until the dialogs have closed.
        WhenShown<FormPrt>(&form, [](FormPrt& dialog) { QTest::mouseClick(dialog.CommandPrt(0), Qt::LeftButton); });
        WhenShown<CalibrationDialog>(&form, [&](CalibrationDialog& dialog) {
            asked = true;
            if (!readings) {
                QTest::mouseClick(dialog.CommandCancel(), Qt::LeftButton);
                return;
            }
            dialog.TextDown()->clear();
            QTest::keyClicks(dialog.TextDown(), readings->first);
            dialog.TextRight()->clear();
            QTest::keyClicks(dialog.TextRight(), readings->second);
            QTest::mouseClick(dialog.CommandApply(), Qt::LeftButton);
        });
        QTest::mouseClick(form.pictureAdjust()->CommandCalibration(row), Qt::LeftButton);
        EXPECT_TRUE(asked);
    }
};

TEST_F(CalibrationOnThePanelTest, TheReadingsTypedChangeTheRowByExactlyThemAndUndoPutsItBack)
{
    Form1& form = start();
    activate(form);
    PictureAdjust& panel = *form.pictureAdjust();
    panel.TextPt(0)->setText(QStringLiteral("1.5"));
    panel.TextPy(0)->setText(QStringLiteral("-0.5"));
    panel.TextPs(0)->setText(QStringLiteral("2"));
    // Undo has nothing to restore before the first calibration.
    EXPECT_FALSE(panel.CommandUndoCalibration()->isEnabled());

    // The right reading is typed with a comma, so the dialog must accept it as 1.2.
    calibrate(form, 0, std::make_pair("-2.4", "1,2"));
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(printer.jobs()[0].pdf.startsWith("%PDF"));
    // Auto-1 adds the adjustments as they are: 1.5 - 2.4 and -0.5 + 1.2.
    EXPECT_EQ(form.document().offsetRow(AddressDocument::Pt, 0), QStringLiteral("-0.9"));
    EXPECT_EQ(form.document().offsetRow(AddressDocument::Py, 0), QStringLiteral("0.7"));
    // Ps has no reading, so it keeps its 2.
    EXPECT_EQ(form.document().offsetRow(AddressDocument::Ps, 0), QStringLiteral("2"));
    EXPECT_EQ(panel.TextPt(0)->text(), QStringLiteral("-0.9"));
    EXPECT_EQ(panel.TextPy(0)->text(), QStringLiteral("0.7"));
    // The current paper's row is the print's offsets too.
    EXPECT_EQ(form.document().TextIchi(0), QStringLiteral("-0.9"));
    EXPECT_EQ(form.document().TextIchi(1), QStringLiteral("0.7"));

    ASSERT_TRUE(panel.CommandUndoCalibration()->isEnabled());
    // Undo restores the row and the current offsets as they were before the readings, then turns
    // itself off.
    QTest::mouseClick(panel.CommandUndoCalibration(), Qt::LeftButton);
    EXPECT_EQ(panel.TextPt(0)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(panel.TextPy(0)->text(), QStringLiteral("-0.5"));
    EXPECT_EQ(form.document().TextIchi(0), QStringLiteral("1.5"));
    EXPECT_FALSE(panel.CommandUndoCalibration()->isEnabled());
}

// The batch panel's print leaves the dialog asking for a range; the page of a row asks for
// copies again and prints as many.
TEST_F(CalibrationOnThePanelTest, AfterAGroupsPrintThePageAsksForCopiesAndPrintsThem)
{
    Form1& form = start();
    activate(form);
    // Leaves the print dialog set up for a three-item batch with a range.
    form.printDialog().prepareBatchPrint(3);
    bool copiesAsked = false;
    WhenShown<FormPrt>(&form, [&](FormPrt& dialog) {
        // The copies field and its buttons must be shown and usable, and the range options hidden.
        copiesAsked = dialog.TextPrt()->isVisible() && dialog.TextPrt()->isEnabled() && dialog.CommandC(0)->isVisible()
                      && !dialog.OptionSE(0)->isVisible() && !dialog.TextSE(1)->isVisible();
        // Two copies, which the PDF page count below must match.
        dialog.TextPrt()->setText(QStringLiteral("2"));
        QTest::mouseClick(dialog.CommandPrt(0), Qt::LeftButton);
    });
    WhenShown<CalibrationDialog>(&form, [](CalibrationDialog& dialog) {
        QTest::mouseClick(dialog.CommandCancel(), Qt::LeftButton);
    });
    QTest::mouseClick(form.pictureAdjust()->CommandCalibration(0), Qt::LeftButton);
    EXPECT_TRUE(copiesAsked);
    ASSERT_EQ(printer.jobs().size(), 1);
    // The window says the page went, as for any print, without a box.
    EXPECT_TRUE(form.printNotice()->isVisible());
    // The notice names the harness printer and the 2 copies, and no message box appears.
    EXPECT_EQ(form.printNotice()->text(), QStringLiteral("印刷を開始しました（プリンタ「Recorder」、2 枚）"));
    EXPECT_TRUE(prompter.questions().isEmpty());
    // The job's PDF bytes are written to the harness folder so PdfPageCount can read them as a
    // file.
    const QString pdf = m_folder.filePath(QStringLiteral("calibration.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(printer.jobs()[0].pdf);
    file.close();
    EXPECT_EQ(test::PdfPageCount(pdf), 2);
}

TEST_F(CalibrationOnThePanelTest, AnotherRowsPageChangesOnlyThatRowAndACancelNothing)
{
    Form1& form = start();
    activate(form);
    PictureAdjust& panel = *form.pictureAdjust();
    // The row-4 page prints before the readings are asked for, so cancelling still leaves one job
    // but changes no offset.
    calibrate(form, 4, std::nullopt);
    EXPECT_EQ(printer.jobs().size(), 1) << "the page is printed before the readings are asked";
    EXPECT_EQ(panel.TextPt(4)->text(), QStringLiteral("0"));
    EXPECT_FALSE(panel.CommandUndoCalibration()->isEnabled());

    // From 0 the readings give 0 + 0.6 and 0 − 3 for row 4.
    calibrate(form, 4, std::make_pair("0.6", "-3"));
    EXPECT_EQ(panel.TextPt(4)->text(), QStringLiteral("0.6"));
    EXPECT_EQ(panel.TextPy(4)->text(), QStringLiteral("-3"));
    // Other rows, and the current paper's offsets in TextIchi, are left alone.
    for (int row : {0, 3, 5})
        EXPECT_EQ(panel.TextPt(row)->text(), QStringLiteral("0")) << row;
    EXPECT_EQ(form.document().TextIchi(0), QStringLiteral("0"));
}

}  // namespace
}  // namespace quenby
