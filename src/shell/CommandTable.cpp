/*
 * Holds the window's picture-button commands in one fixed table and looks them up by index. find
 * scans the rows in order and returns null for an unknown index. row and makeButton go through
 * find and stop the program on such an index. The toolbar order is a separate list of indexes into
 * the same table.
 */
#include "shell/CommandTable.h"

#include <QtGlobal>
#include <array>

namespace quenby {

namespace {

using Picture = PictureButton::Picture;
using Container = CommandContainer;
using Action = CommandAction;

const std::array<CommandRow, 14>& table()
{
    // Built once, on the first call. The indexes are not contiguous (0 to 10, then 30 to 32), so
    // lookup goes by the index field, not by position. Pointers from find stay valid for the
    // program's whole run.
    static const std::array<CommandRow, 14> rows{{
        {0, Picture::Settings, QStringLiteral("設定"), Container::MainWindow, Action::ToggleSettingsPanel},
        {1, Picture::Help, QStringLiteral("説明書"), Container::MainWindow, Action::OpenHelpPage},
        {2, Picture::HomePage, QStringLiteral("Vorliskホームページへアクセスします"), Container::MainWindow,
         Action::OpenHomePage},
        {3, Picture::AddressBook, QStringLiteral("あて先の保存、呼び出し"), Container::MainWindow, Action::AddressBook},
        {4, Picture::Print, QStringLiteral("印刷"), Container::MainWindow, Action::Print},
        // Left of the postal-code box, not on the toolbar.
        {5, Picture::PostalCode, QStringLiteral("Talrik"), Container::MainWindow, Action::PostalCodeSearch},
        {6, Picture::Close, QStringLiteral("閉じる"), Container::SettingsPanel, Action::ClosePanel},
        {7, Picture::Stamp, QStringLiteral("スタンプ文字画像の作成・配置"), Container::MainWindow, Action::StampImage},
        {8, Picture::Stamp, QStringLiteral("スタンプ文字画像の作成・配置"), Container::BatchPanel, Action::StampImage},
        {9, Picture::Close, QStringLiteral("閉じる"), Container::AdjustmentPanel, Action::ClosePanel},
        {10, Picture::Close, QStringLiteral("閉じる"), Container::SenderPanel, Action::ClosePanel},
        {30, Picture::PrintGroup, QStringLiteral("連続印刷開始"), Container::BatchPanel, Action::PrintGroup},
        {31, Picture::Previous, QString(), Container::BatchPanel, Action::PreviousEntry},
        {32, Picture::Next, QString(), Container::BatchPanel, Action::NextEntry},
    }};
    return rows;
}

// Main-window commands from left to right: print, address book, stamp, home page, help, settings.
// Command 5 is not in this list.
constexpr std::array<int, 6> kToolbar{4, 3, 7, 2, 1, 0};

}  // namespace

std::span<const CommandRow> CommandTable::rows()
{
    return table();
}

const CommandRow* CommandTable::find(int index)
{
    for (const CommandRow& row : table()) {
        if (row.index == index)
            return &row;
    }
    return nullptr;
}

const CommandRow& CommandTable::row(int index)
{
    const CommandRow* found = find(index);
    if (!found)
        qFatal("CommandTable::row: %d names no command", index);
    return *found;
}

PictureButton* CommandTable::makeButton(int index, QWidget* parent)
{
    const CommandRow& command = row(index);
    return new PictureButton(command.picture, command.toolTip, parent);
}

std::span<const int> CommandTable::toolbar()
{
    return kToolbar;
}

}  // namespace quenby
