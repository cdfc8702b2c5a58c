/*
 * Turns a Qt key press into the virtual-key code and shift-state sum that key commands use, so
 * both reach one handler; only function keys get a code, every other key 0.
 */
#include "document/VirtualKey.h"

#include "document/KeyCommandText.h"

namespace quenby {

namespace {

constexpr long long kVkF1 = 112;

}  // namespace

long long VirtualKey::code(int qtKey)
{
    // Qt numbers F1 to F24 consecutively, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kVkF1 + (qtKey - Qt::Key_F1);
    return 0;
}

long long VirtualKey::shiftState(Qt::KeyboardModifiers modifiers)
{
    long long state = 0;
    if (modifiers & Qt::ShiftModifier)
        state += KeyCommandText::kShift;
    if (modifiers & Qt::ControlModifier)
        state += KeyCommandText::kCtrl;
    if (modifiers & Qt::AltModifier)
        state += KeyCommandText::kAlt;
    return state;
}

}  // namespace quenby
