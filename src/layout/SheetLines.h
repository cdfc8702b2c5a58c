#pragma once

#include <cstddef>

namespace quenby {

// Where each line stands in the arrays of an AddressSheet, in the order the inputs number them.

// The addressee's lines (the inputs Text1).
struct AddresseeLine {
    static constexpr std::size_t kCode = 0;          // the postal code
    static constexpr std::size_t kFirstAddress = 1;  // the address, three lines
    static constexpr std::size_t kLastAddress = 3;   // may carry line breaks
    static constexpr std::size_t kFirstName = 4;     // the names, each with its honorific
    static constexpr std::size_t kSecondName = 5;
};

// The sender's lines (the inputs Text2), top to bottom.
struct SenderLine {
    static constexpr std::size_t kCode = 0;       // the postal code
    static constexpr std::size_t kFirstName = 3;  // the name lines keep their digits
    static constexpr std::size_t kSecondName = 4;
};

}  // namespace quenby
