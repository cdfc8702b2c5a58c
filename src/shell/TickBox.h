#pragma once

#include <QCheckBox>

namespace quenby {

// A tick box that can show the greyed state a saved file asks for, but that a user's click only
// ever ticks or clears: from greyed, a click ticks.
class TickBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};

// A tick box's state as the document and the settings file keep it: 0 not ticked, 1 ticked,
// 2 greyed.
int TickValue(const QCheckBox* box);
void SetTick(QCheckBox* box, int value);

}  // namespace quenby
