#pragma once

#include <QMap>
#include <QObject>

class QWidget;

namespace quenby {

class HoverHighlight;
class PictureButton;

// The window's picture buttons: the toolbar under the title strip, made here, and every other
// button of the command table the window and its panels show, each found by its command index
// and watched by the hover highlight. A press is raised as command(); the window runs it.
class Toolbar : public QObject {
    Q_OBJECT
public:
    // Makes the hover highlight and the toolbar's buttons on window.
    explicit Toolbar(QWidget& window);

    // A button of the command table, highlighted with its container's shape.
    void addCommand(int index, PictureButton* button);
    // The button of an index; null for one not on the window.
    PictureButton* CommandOption(int index) const { return m_commandOption.value(index); }
    HoverHighlight& highlight() const { return *m_highlight; }

signals:
    void command(int index, Qt::MouseButton mouse, Qt::KeyboardModifiers modifiers);

private:
    QMap<int, PictureButton*> m_commandOption;
    HoverHighlight* m_highlight;
};

}  // namespace quenby
