#pragma once

namespace quenby {

class AddressDocument;
class FormatStrip;

// The format strip bound to the document: writing direction, paper, face and size class.
class FormatStripBinder {
public:
    static void bind(FormatStrip& strip, AddressDocument& document);
};

}  // namespace quenby
