#pragma once

#include <QString>
#include <array>
#include <optional>

#include "layout/AddressSheet.h"
#include "layout/MeasuredText.h"
#include "platform/text/TextEngine.h"

namespace quenby {

// The name whose length vertical writing centres: the longer one, the second name on a tie.
enum class ReferenceName { First, Second };

// What the layouts draw from, prepared once per change of the inputs: the line texts of both
// blocks in the face of the writing direction, each measured at the size fitted to the paper, and
// the offsets the preview places them with. The preview and every print pass read it and change
// nothing in it, so a printed page is the page the preview showed, and a batch prepares each
// entry once without drawing a preview.
struct PreparedSheet {
    explicit PreparedSheet(const TextEngine* engine = nullptr);

    std::array<MeasuredText, 6> addressee;  // code, address 1-3, name 1, name 2
    std::array<MeasuredText, 6> sender;     // code, address 1-2, name lines, sixth line
    // Vertical writing: the name centred in the preview, chosen before a split second name
    // shrinks both names.
    ReferenceName referenceName = ReferenceName::Second;
    // The preview's offsets: no whole-layout offsets, the sender offset typed for the paper with
    // the postcards' corrections, and the sender shift that the print passes keep.
    PrintOffsets previewOffsets;
};

// Prepares the sheet for its writing direction on its paper's layout size. senderOffsetMm is the
// sender offset typed for the paper. A block that is not ticked is left empty.
PreparedSheet PrepareSheet(const AddressSheet& sheet, double senderOffsetMm, const TextEngine& engine);

// What the printed code boxes show for the sheet's postal codes, box 1 first, as the layout of
// its writing direction sets them: the layouts draw these and the check before printing reads
// them. Nothing for a code set in line or as a column.
struct CodeBoxReading {
    std::optional<std::array<QString, 7>> addressee;
    std::optional<std::array<QString, 7>> sender;
};
CodeBoxReading ReadCodeBoxes(const AddressSheet& sheet);

}  // namespace quenby
