#pragma once

#include <functional>

namespace quenby {

class AddressDocument;
class FormatStrip;

// The format strip bound to the document: writing direction, paper, face and size class. A paper
// the user chooses goes to choosePaper, which selects it in the document and answers what the
// selection asks.
class FormatStripBinder {
public:
    static void bind(FormatStrip& strip, AddressDocument& document, std::function<void(int)> choosePaper);
};

}  // namespace quenby
