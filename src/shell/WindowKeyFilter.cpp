#include "shell/WindowKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quenby {

WindowKeyFilter::WindowKeyFilter(QWidget* window, Listener listener)
    : QObject(window), m_window(window), m_listener(std::move(listener))
{
    qApp->installEventFilter(this);
}

WindowKeyFilter::~WindowKeyFilter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool WindowKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Where the window delivers a key first: its focus widget, or itself when none has the focus.
    QWidget* first = m_window->focusWidget() ? m_window->focusWidget() : m_window;
    if (watched != first)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    m_listener(key->key(), key->modifiers());
    return false;
}

}  // namespace quenby
