/*
 * Tests of the copies box TextPrt and its buttons CommandC(0) and CommandC(1). Each test calls
 * prepareSinglePrint first, so that the box is shown and enabled, then drives form() through
 * run().
 */
#include <QInputMethodEvent>

#include "print/FormPrtHarness.h"

namespace quenby {
namespace {

using FormPrtCopiesTest = FormPrtHarness;

// CommandC(0) adds 1 and CommandC(1) subtracts 2, with any result below 1 raised to 1. For
// example, "2" down gives 0, which becomes 1, and "-4" up gives -3, which becomes 1. Decimals are
// kept ("1.5" up gives "2.5"), and empty text counts as nothing.
TEST_F(FormPrtCopiesTest, UpAddsOneDownTakesTwoNeverBelowOne)
{
    form().prepareSinglePrint();
    const struct {
        const char* before;
        int button;
        const char* after;
    } cases[] = {
        {"1", 0, "2"}, {"3", 1, "1"}, {"2", 1, "1"}, {"5", 1, "3"}, {"1.5", 0, "2.5"}, {"", 0, "1"}, {"-4", 0, "1"},
    };
    run([&](FormPrt& dialog) {
        for (const auto& c : cases) {
            // Focus is put elsewhere first, so the check below proves that a click moves focus
            // back to the box.
            dialog.CommandPrt(1)->setFocus();
            dialog.TextPrt()->setText(QString::fromUtf8(c.before));
            QTest::mouseClick(dialog.CommandC(c.button), Qt::LeftButton);
            EXPECT_EQ(dialog.TextPrt()->text(), QString::fromUtf8(c.after)) << c.before << " " << c.button;
            EXPECT_EQ(dialog.focusWidget(), dialog.TextPrt());
        }
        clickCancel(dialog);
    });
}

// The arrow keys step the whole number: "2.5" up gives 3. Text that is not a number gives 1 either
// way, and 1 down stays 1.
TEST_F(FormPrtCopiesTest, ArrowKeysStepTheWholeNumberByOne)
{
    form().prepareSinglePrint();
    const struct {
        const char* before;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"1", Qt::Key_Up, "2"},   {"2", Qt::Key_Down, "1"},   {"1", Qt::Key_Down, "1"}, {"2.5", Qt::Key_Up, "3"},
        {"abc", Qt::Key_Up, "1"}, {"abc", Qt::Key_Down, "1"}, {"99", Qt::Key_Up, "100"},
    };
    run([&](FormPrt& dialog) {
        for (const auto& c : cases) {
            dialog.TextPrt()->setText(QString::fromUtf8(c.before));
            QTest::keyClick(dialog.TextPrt(), c.key);
            EXPECT_EQ(dialog.TextPrt()->text(), QString::fromUtf8(c.after)) << c.before;
        }
        clickCancel(dialog);
    });
}

// Starting turns full-width digits into half-width ones and raises anything below 1, empty text
// included, to 1. "1.5" is kept as typed.
TEST_F(FormPrtCopiesTest, ClosingLeavesAHalfWidthNumberOfAtLeastOne)
{
    form().prepareSinglePrint();
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"２", "2"}, {"", "1"}, {"0", "1"}, {"0.5", "1"}, {"-3", "1"}, {"1.5", "1.5"}, {"１２", "12"}};
    for (const auto& c : cases) {
        run([&](FormPrt& dialog) {
            dialog.TextPrt()->clear();
            dialog.TextPrt()->setFocus();
            // Typed through the input method, as Japanese is typed.
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(c.typed));
            QCoreApplication::sendEvent(dialog.TextPrt(), &commit);
            // The typed text is shown unchanged until the dialog closes.
            EXPECT_EQ(dialog.TextPrt()->text(), QString::fromUtf8(c.typed));
            clickStart(dialog);
        });
        EXPECT_EQ(form().TextPrt()->text(), QString::fromUtf8(c.kept)) << c.typed;
    }
}

// Without prepareSinglePrint, the copies box and both arrow buttons are disabled.
TEST_F(FormPrtCopiesTest, TheArrowButtonsFollowTheCopiesBoxWhenShown)
{
    run([](FormPrt& dialog) {
        EXPECT_FALSE(dialog.TextPrt()->isEnabled());
        EXPECT_FALSE(dialog.CommandC(0)->isEnabled());
        EXPECT_FALSE(dialog.CommandC(1)->isEnabled());
        clickCancel(dialog);
    });
    form().prepareSinglePrint();
    run([](FormPrt& dialog) {
        EXPECT_TRUE(dialog.CommandC(0)->isEnabled());
        EXPECT_TRUE(dialog.CommandC(1)->isEnabled());
        clickCancel(dialog);
    });
}

}  // namespace
}  // namespace quenby
