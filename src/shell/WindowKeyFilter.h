#pragma once

#include <QObject>
#include <Qt>
#include <functional>

class QWidget;

namespace quenby {

// Shows every key pressed in a window, or in any of its inputs, to a listener before the input
// sees it, and lets the key go on. It filters for the whole application, since a key goes first
// to whichever input has the focus; it takes a key only at its first stop (the window's focus
// object), so a key that an input passes on to its parents is seen once.
class WindowKeyFilter : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(int qtKey, Qt::KeyboardModifiers modifiers)>;

    WindowKeyFilter(QWidget* window, Listener listener);
    ~WindowKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Listener m_listener;
};

}  // namespace quenby
