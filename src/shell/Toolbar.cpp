/*
 * Makes the hover highlight and the toolbar's buttons, and keeps every command button in one map
 * by index. addCommand is the one way in, for toolbar and panel buttons alike, and it turns each
 * press into the toolbar's single command signal.
 */
#include "shell/Toolbar.h"

#include "shell/CommandTable.h"
#include "shell/HoverHighlight.h"
#include "shell/PictureButton.h"
#include "shell/ScreenMm.h"

namespace quenby {

Toolbar::Toolbar(QWidget& window) : m_highlight(new HoverHighlight(&window))
{
    const ScreenMm mm(window);
    int place = 0;
    for (const int index : CommandTable::toolbar()) {
        PictureButton* button = CommandTable::makeButton(index, &window);
        // Squares of 15 mm, 16.5 mm apart, 8 mm down; the third button (place 2) starts at 3 + 33
        // = 36 mm.
        button->setGeometry(mm.rect(3 + 16.5 * place++, 8, 15, 15));
        addCommand(index, button);
    }
}

void Toolbar::addCommand(int index, PictureButton* button)
{
    const CommandRow& row = CommandTable::row(index);
    Q_ASSERT_X(!m_commandOption.contains(index), "Toolbar::addCommand", "a command index taken twice");
    m_commandOption[index] = button;
    // The highlight goes before the command runs.
    m_highlight->watch(button, int(row.container));
    connect(button, &PictureButton::command, this,
            [this, index](Qt::MouseButton mouse, Qt::KeyboardModifiers modifiers) { emit command(index, mouse, modifiers); });
}

}  // namespace quenby
