#pragma once

class QCheckBox;

namespace quenby {

// A tick box's state as the document and the settings file keep it: 0 not ticked, 1 ticked,
// 2 greyed.
int TickValue(const QCheckBox* box);
void SetTick(QCheckBox* box, int value);

}  // namespace quenby
