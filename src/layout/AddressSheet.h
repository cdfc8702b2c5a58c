#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "base/PaperCatalogue.h"

namespace quenby {

// A read-only snapshot of the address document's inputs, taken for one layout pass.
struct AddressSheet {
    std::array<QString, 6> Text1;         // addressee: code, address 1-3, name 1, name 2
    std::array<QString, 2> ComboKeisyou;  // honorifics of name 1 and name 2
    std::array<QString, 6> Text2;         // sender lines, top to bottom
    std::array<bool, 3> CheckS{true, true, false};  // addressee on, sender on, enclosure stamp
    int Combo1 = 1;                        // writing direction: 0 vertical, 1 horizontal
    PaperEntry paper = PaperCatalogue::entry(PaperCatalogue::kOfficialPostcard);  // ComboP's paper
    QString ComboFont;                     // face of all printed text
    float FontScale = 1.2f;
    bool CheckAutoKanjiCancel = false;
    bool CheckTalrPos = false;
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
