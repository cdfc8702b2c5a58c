#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "base/PaperCatalogue.h"

namespace quenby {

// The writing direction of the whole sheet.
enum class WritingDirection { Vertical, Horizontal };

// Which blocks are printed: a greyed tick counts as not ticked.
struct TickedBlocks {
    bool addressee = true;
    bool sender = true;
    bool enclosureStamp = false;
};

// A read-only snapshot of the address document's inputs, taken for one layout pass.
struct AddressSheet {
    std::array<QString, 6> addressee;   // Text1: code, address 1-3, name 1, name 2
    std::array<QString, 2> honorifics;  // ComboKeisyou: of name 1 and name 2
    std::array<QString, 6> sender;      // Text2: sender lines, top to bottom
    TickedBlocks ticked;                // CheckS
    WritingDirection direction = WritingDirection::Horizontal;                    // Combo1
    PaperEntry paper = PaperCatalogue::entry(PaperCatalogue::kOfficialPostcard);  // ComboP's paper
    QString face;                         // ComboFont: face of all printed text
    float FontScale = 1.2f;               // the size class's factor
    bool kanjiNumeralsCancelled = false;  // CheckAutoKanjiCancel: digits stay digits
    bool codeInLine = false;              // CheckTalrPos: the postal code above the address, not in boxes
};

// Where the layouts place everything; set for the preview by the composition, for the printer
// by the printer set-up.
struct PrintOffsets {
    float OffsetTopMm = 0;
    float OffsetLeftMm = 0;
    float SenderOffsetMm = 0;
    std::int16_t SenderShift = 0;
};

// Which pass a layout runs: both draw from the same prepared sheet, and differ only where the
// printer page does (the code boxes' place, the turned page of vertical writing). The pass, not
// the surface, decides: any surface can serve either.
enum class LayoutPass { Preview, Print };

struct PreparedSheet;

// Everything one layout pass reads. A pass changes nothing it is given.
struct LayoutContext {
    const AddressSheet& sheet;
    double PaperWidthMm;   // W; the paper's layout size (210 for the square envelope no. 2)
    double PaperHeightMm;  // H; likewise 297
    const PrintOffsets& offsets;
    const PreparedSheet& prepared;  // prepared from the sheet, PrepareSheet
    LayoutPass pass = LayoutPass::Preview;

    bool isPreviewPass() const { return pass == LayoutPass::Preview; }
    bool isPrintPass() const { return pass == LayoutPass::Print; }
};

}  // namespace quenby
