#pragma once

namespace quenby {

class AddressDocument;
class PictureAdjust;

// The adjustment panel's rows bound to the document's per-paper offsets, and its marker to the
// current paper.
class PictureAdjustBinder {
public:
    static void bind(PictureAdjust& panel, AddressDocument& document);
};

}  // namespace quenby
