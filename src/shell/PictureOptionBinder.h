#pragma once

namespace quenby {

class AddressDocument;
class PictureOption;

// The settings panel's tick boxes bound to the document.
class PictureOptionBinder {
public:
    static void bind(PictureOption& panel, AddressDocument& document);
};

}  // namespace quenby
