#pragma once

#include <QString>
#include <span>

#include "shell/PictureButton.h"

class QWidget;

namespace quenby {

// Where a picture button lies. Each container has a highlight shape of its own, ShapeCMask(k)
// with k the value here.
enum class CommandContainer { MainWindow = 0, SettingsPanel = 1, BatchPanel = 2, AdjustmentPanel = 3, SenderPanel = 4 };

// What a command does; the window runs it (Form1::runCommand).
enum class CommandAction {
    ToggleSettingsPanel,
    OpenHelpPage,
    OpenHomePage,
    AddressBook,
    Print,
    PostalCodeSearch,
    StampImage,
    // Hides the panel the button lies on.
    ClosePanel,
    PrintGroup,
    PreviousEntry,
    NextEntry,
};

// One command of the window: CommandOption(index).
struct CommandRow {
    int index;
    PictureButton::Picture picture;
    QString toolTip;  // empty: the button has none
    CommandContainer container;
    CommandAction action;
};

// The window's picture-button commands by their index: the one place that says what each shows,
// where it lies and what it does. The toolbar, the panels and the highlight take them from here.
class CommandTable {
public:
    static std::span<const CommandRow> rows();
    // The command of an index; null for an index that names none.
    static const CommandRow* find(int index);
    // The command of an index that must name one: anything else is a programming error.
    static const CommandRow& row(int index);
    // The button of a command, with its picture and tooltip, on parent.
    static PictureButton* makeButton(int index, QWidget* parent);
    // The main toolbar's commands from left to right.
    static std::span<const int> toolbar();
};

}  // namespace quenby
