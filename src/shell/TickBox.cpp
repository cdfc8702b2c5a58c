/*
 * Lets a saved value set any of three states while a click gives only two. TickValue and SetTick
 * map between Qt's states and the stored 0, 1 and 2.
 */
#include "shell/TickBox.h"

#include <QCheckBox>

namespace quenby {

void TickBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

int TickValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void SetTick(QCheckBox* box, int value)
{
    // Any other value clears the box; for example, 3 or -1 gives unchecked.
    const Qt::CheckState state = value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked;
    if (box->checkState() != state)
        box->setCheckState(state);
}

}  // namespace quenby
