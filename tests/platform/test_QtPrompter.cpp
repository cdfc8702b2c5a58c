/*
 * Checks that, once Qt's Japanese translation is loaded, the prompter's message box shows Japanese
 * buttons and is wide enough for its whole title. A zero-delay timer fires inside ask's modal
 * loop, records the button texts and widths, and closes the box with No, which ask must then
 * return.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/widgets/QtPrompter.h"

namespace quenby {
namespace {

TEST(QtPrompter, JapaneseButtonsAndTheWholeTitle)
{
    ASSERT_TRUE(QtPrompter::loadJapaneseButtons(*qApp)) << "Qt's Japanese translation (qt6-translations-l10n) is missing";
    const QString title = QStringLiteral("Talrik-住所自動入力機能");
    QStringList buttons;
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            buttons << button->text().remove(QLatin1Char('&'));
        width = box->width();
        titleWidth = box->fontMetrics().horizontalAdvance(title);
        // Ends the modal loop; without it ask would never return.
        box->done(QMessageBox::No);
    });
    QtPrompter prompter;
    EXPECT_EQ(prompter.ask(title, QStringLiteral("はい"), Prompter::Icon::Question, Prompter::Buttons::YesNo),
              Prompter::Answer::No);
    // Japanese buttons carry their access key after the word: "はい(Y)", "いいえ(N)".
    buttons.sort();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons[0].startsWith(QStringLiteral("いいえ"))) << buttons.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(buttons[1].startsWith(QStringLiteral("はい"))) << buttons.join(QLatin1Char(' ')).toStdString();
    // The box must be more than 100 pixels wider than the title text alone.
    EXPECT_GT(width, titleWidth + 100);
}

}  // namespace
}  // namespace quenby
