#pragma once

#include <Qt>

namespace quenby {

// A key pressed in the window, named as a key command names it: the Windows virtual-key code and
// the shift state (1 Shift, 2 Ctrl, 4 Alt), so a pressed key and a received key command reach the
// keyboard handler alike.
class VirtualKey {
public:
    // The function keys F1 to F24 are 112 to 135. Keys the handler never acts on have no code
    // here: 0.
    static long long code(int qtKey);
    static long long shiftState(Qt::KeyboardModifiers modifiers);
};

}  // namespace quenby
