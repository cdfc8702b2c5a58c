#include "shell/SelectAllLineEdit.h"

namespace quenby {

void SelectAllLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

}  // namespace quenby
