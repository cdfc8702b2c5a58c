#pragma once

#include <QString>
#include <optional>

namespace quenby {

// The text of a key command: the key code in decimal digits, "_", the shift state in decimal
// digits ("123_1" is Shift+F12). Key codes are Windows virtual-key codes; the shift state adds
// 1 for Shift, 2 for Ctrl and 4 for Alt.
class KeyCommandText {
public:
    static constexpr long long kF9 = 120;
    static constexpr long long kF12 = 123;
    static constexpr long long kShift = 1;
    static constexpr long long kCtrl = 2;
    static constexpr long long kAlt = 4;

    struct KeyCommand {
        long long keyCode = 0;
        long long shiftState = 0;
    };

    // Each part is read as the integer of its text, so a trailing zero character or any other
    // tail that is not a number is ignored. A text without "_" names no key: nothing.
    static std::optional<KeyCommand> parse(const QString& text);
};

}  // namespace quenby
