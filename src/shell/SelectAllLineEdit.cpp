#include "shell/SelectAllLineEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace quenby {

void SelectAllLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_focusedByClick = event->reason() == Qt::MouseFocusReason;
    // The focus coming back with the window (from another program, a message box, the postal
    // search) or from a popup was never lost by the user: the caret and any selection stay as
    // they were, so the next key does not replace the whole line.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    selectAll();
}

void SelectAllLineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (m_focusedByClick)
        selectAll();
}

void SelectAllLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_focusedByClick) {
        selectAll();
        m_focusedByClick = false;
    }
}

}  // namespace quenby
