#include "shell/SelectAllLineEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace quenby {

void SelectAllLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_focusedByClick = event->reason() == Qt::MouseFocusReason;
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
