/*
 * Checks the dialog that lists print problems before a print goes ahead. Each problem has a place,
 * a name and a message, and is shown as one list line. A show button passes the chosen entry's
 * place to a callback and leaves the dialog open. The print and stop buttons close the dialog as
 * accepted or rejected.
 */
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "shell/PrintProblemsDialog.h"

namespace quenby {
namespace {

// The two problems sit at places 2 and 4, which differ from their rows 0 and 1, so the callback's
// values show whether it gets places or rows.
const QList<PrintProblem> kGroupProblems{
    {2, QStringLiteral("井上二郎"), QStringLiteral("郵便番号「9999999」は日本郵便の郵便番号にありません")},
    {4, QStringLiteral("江藤四郎"), QStringLiteral("郵便番号「12-345」が7桁の数字ではありません")},
};

TEST(PrintProblemsDialog, AGroupsProblemsAreListedByPlaceAndNameAndStepThePreviewToTheirEntry)
{
    QList<int> shown;
    PrintProblemsDialog dialog(kGroupProblems, [&shown](int position) { shown << position; }, nullptr);
    ASSERT_EQ(dialog.problemList()->count(), 2);
    EXPECT_EQ(dialog.problemList()->item(0)->text(),
              QStringLiteral("2 井上二郎: 郵便番号「9999999」は日本郵便の郵便番号にありません"));
    EXPECT_EQ(dialog.problemList()->item(1)->text(), QStringLiteral("4 江藤四郎: 郵便番号「12-345」が7桁の数字ではありません"));
    ASSERT_NE(dialog.showButton(), nullptr);
    EXPECT_EQ(dialog.showButton()->text(), QStringLiteral("この宛先を表示"));

    dialog.problemList()->setCurrentRow(1);
    dialog.showButton()->click();
    dialog.problemList()->setCurrentRow(0);
    dialog.showButton()->click();
    // Row 1 was chosen first and then row 0, so the callback saw place 4 and then place 2. It is
    // given the entry's place, not its row.
    EXPECT_EQ(shown, (QList<int>{4, 2}));
    EXPECT_FALSE(dialog.isVisible()) << "showing an entry does not answer the question";
}

TEST(PrintProblemsDialog, PrintAndStopAnswerTheQuestion)
{
    for (const bool print : {true, false}) {
        // A problem at place 0 with an empty name is listed by its message alone and gets no show
        // button. Stop is the default button, so pressing Enter in the dialog does not print.
        PrintProblemsDialog dialog({{0, QString(), QStringLiteral("宛名がありません（名前も住所も空です）")}}, {}, nullptr);
        EXPECT_EQ(dialog.showButton(), nullptr) << "a single print has no entry to show";
        EXPECT_EQ(dialog.problemList()->item(0)->text(), QStringLiteral("宛名がありません（名前も住所も空です）"));
        EXPECT_EQ(dialog.printButton()->text(), QStringLiteral("印刷する"));
        EXPECT_EQ(dialog.stopButton()->text(), QStringLiteral("中止"));
        EXPECT_TRUE(dialog.stopButton()->isDefault());
        // open() makes the dialog visible, so the isVisible check after the click shows that the
        // click closed it.
        dialog.open();
        (print ? dialog.printButton() : dialog.stopButton())->click();
        EXPECT_EQ(dialog.result(), print ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
}

}  // namespace
}  // namespace quenby
