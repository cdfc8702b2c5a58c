#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "layout/MeasuredText.h"

namespace quenby {

// A read-only snapshot of the main window's inputs, taken for one layout pass.
struct AddressSheet {
    std::array<QString, 6> Text1;         // addressee: code, address 1-3, name 1, name 2
    std::array<QString, 2> ComboKeisyou;  // honorifics of name 1 and name 2
    std::array<QString, 6> Text2;         // sender lines, top to bottom
    std::array<bool, 3> CheckS{true, true, false};  // addressee on, sender on, enclosure stamp
    int Combo1 = 1;                        // writing direction: 0 vertical, 1 horizontal
    int ComboP = 0;                        // paper index 0..14
    QString paperRow;                      // the paper's catalogue row ("横" marks landscape)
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

// Everything one layout pass reads and the slots it leaves for the printer pass.
struct LayoutContext {
    const AddressSheet& sheet;
    double PaperWidthMm;   // W; 210 for the square envelope no. 2 while it is laid out
    double PaperHeightMm;  // H; 297 likewise
    const PrintOffsets& offsets;
    MeasuringSlots& measuringSlots;
};

}  // namespace quenby
