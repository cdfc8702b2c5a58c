/*
 * Checks the fixed command table that maps each button index to its tooltip, to the container
 * whose highlight shape marks it and to the action it runs. It then checks the table's toolbar
 * order and button pictures. Finally it checks that the started window highlights a hovered button
 * with the shape of that button's container, created inside that container.
 */
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "shell/CommandTable.h"
#include "shell/Form1Harness.h"
#include "shell/PictureAdjust.h"
#include "shell/PictureOption.h"

using namespace quenby;

namespace {

// Every command with its tooltip, the highlight shape of its container and what it does.
TEST(CommandTable, EachIndexHasItsTooltipContainerAndAction)
{
    using C = CommandContainer;
    using A = CommandAction;
    const struct {
        int index;
        const char* toolTip;
        C container;
        A action;
    } expected[] = {
        {0, "設定", C::MainWindow, A::ToggleSettingsPanel},
        {1, "説明書", C::MainWindow, A::OpenHelpPage},
        {2, "Vorliskホームページへアクセスします", C::MainWindow, A::OpenHomePage},
        {3, "あて先の保存、呼び出し", C::MainWindow, A::AddressBook},
        {4, "印刷", C::MainWindow, A::Print},
        {5, "Talrik", C::MainWindow, A::PostalCodeSearch},
        {6, "閉じる", C::SettingsPanel, A::ClosePanel},
        {7, "スタンプ文字画像の作成・配置", C::MainWindow, A::StampImage},
        {8, "スタンプ文字画像の作成・配置", C::BatchPanel, A::StampImage},
        {9, "閉じる", C::AdjustmentPanel, A::ClosePanel},
        {10, "閉じる", C::SenderPanel, A::ClosePanel},
        {30, "連続印刷開始", C::BatchPanel, A::PrintGroup},
        {31, "", C::BatchPanel, A::PreviousEntry},
        {32, "", C::BatchPanel, A::NextEntry},
    };
    // Together with every find below succeeding, an equal count means the table holds exactly
    // these fourteen rows and no others.
    ASSERT_EQ(CommandTable::rows().size(), std::size(expected));
    for (const auto& e : expected) {
        const CommandRow* row = CommandTable::find(e.index);
        ASSERT_NE(row, nullptr) << e.index;
        EXPECT_EQ(row->toolTip, QString::fromUtf8(e.toolTip)) << e.index;
        EXPECT_EQ(row->container, e.container) << e.index;
        EXPECT_EQ(row->action, e.action) << e.index;
    }
    // The highlight shapes' numbers.
    EXPECT_EQ(int(C::MainWindow), 0);
    // These numbers are the highlight index and the ShapeCMask slot, which the window test below
    // takes straight from a row's container.
    EXPECT_EQ(int(C::SettingsPanel), 1);
    EXPECT_EQ(int(C::BatchPanel), 2);
    EXPECT_EQ(int(C::AdjustmentPanel), 3);
    EXPECT_EQ(int(C::SenderPanel), 4);
}

TEST(CommandTable, IndicesElevenToTwentyNineNameNoCommand)
{
    // -1 and 33 fall outside both ends of the table, and 11, 20 and 29 sample the gap between the
    // panel buttons and the batch panel's commands.
    for (int index : {-1, 11, 20, 29, 33})
        EXPECT_EQ(CommandTable::find(index), nullptr) << index;
}

TEST(CommandTable, TheToolbarRunsFromPrintToSettings)
{
    const auto toolbar = CommandTable::toolbar();
    // Only six indices appear, from print on the left to settings on the right; the postal-code,
    // panel and batch commands are not toolbar buttons.
    EXPECT_EQ(std::vector<int>(toolbar.begin(), toolbar.end()), (std::vector<int>{4, 3, 7, 2, 1, 0}));
}

// Every picture, the batch panel's too, draws something at a button's size.
TEST(CommandTable, EveryButtonDrawsItsPictureWithItsTooltip)
{
    // Owns every button made in the loop, so all of them go with it at the end of the test.
    QWidget parent;
    for (const CommandRow& row : CommandTable::rows()) {
        PictureButton* button = CommandTable::makeButton(row.index, &parent);
        EXPECT_EQ(button->toolTip(), row.toolTip) << row.index;
        button->resize(32, 32);
        QImage picture(button->size(), QImage::Format_ARGB32);
        // A transparent start means a pixel has non-zero alpha only if the button painted it; more
        // than 20 of the 1024 pixels must be inked.
        picture.fill(Qt::transparent);
        button->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                inked += qAlpha(picture.pixel(x, y)) > 0;
        }
        EXPECT_GT(inked, 20) << row.index;
    }
}

// The window takes each button's highlight from the table: the shape of its container, made in
// the container.
class CommandTableWindow : public Form1Harness {};

TEST_F(CommandTableWindow, EachButtonIsHighlightedByItsContainersShape)
{
    Form1& form = start();
    activate(form);
    // In this order each panel opens before its button is reached; the adjustment panel opens
    // over the postal-code button.
    const struct {
        int index;
        QWidget* container;
    } cases[] = {{2, &form}, {5, &form}, {6, form.pictureOption()}, {9, form.pictureAdjust()}};
    for (const auto& c : cases) {
        // Index 6 lives on the settings panel, so settings button 0 is clicked first to open it.
        if (c.index == 6)
            QTest::mouseClick(form.CommandOption(0), Qt::LeftButton);
        // Index 9 lives on the adjustment panel, opened from the settings panel, which is still
        // open from case 6.
        if (c.index == 9)
            QTest::mouseClick(form.pictureOption()->CommandAdjust(), Qt::LeftButton);
        PictureButton* button = form.CommandOption(c.index);
        ASSERT_NE(button, nullptr) << c.index;
        QTest::mouseMove(button, button->rect().center());
        const int k = int(CommandTable::row(c.index).container);
        EXPECT_EQ(form.HighlightIndex(), k) << c.index;
        ASSERT_NE(form.ShapeCMask(k), nullptr) << c.index;
        EXPECT_EQ(form.ShapeCMask(k)->parentWidget(), c.container) << c.index;
        EXPECT_TRUE(form.ShapeCMask(k)->isVisible()) << c.index;
        // The mask and the button share a parent, so equal geometry means the highlight lies
        // exactly over the button.
        EXPECT_EQ(form.ShapeCMask(k)->geometry(), button->geometry()) << c.index;
    }
}

}  // namespace
