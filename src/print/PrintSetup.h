#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

#include "layout/AddressSheet.h"

namespace quenby {

class PrinterService;

// What the printer set-up reads, as plain values: the paper, the user's print-position
// adjustments for it and the paper setting chosen in the print dialog.
struct PrintSetupInput {
    WritingDirection direction = WritingDirection::Horizontal;
    int paperIndex = 0;            // P, the catalogue index
    double paperWidthMm = 100;     // W
    double paperHeightMm = 148;    // H
    double flapMm = 0;             // F
    bool landscapePaper = false;   // L, the paper's name holds "横"
    double adjustTopMm = 0;        // At, + moves the whole layout down the paper
    double adjustLeftMm = 0;       // Al, + moves it right
    double adjustSenderMm = 0;     // As, the sender block's vertical adjustment
    int paperSettingIndex = 0;        // S: 0-2 Auto-1..3, 3 NoSetting, 4 and up a driver paper
    QString paperSettingText;         // the chosen item's text ("009 A4"), giving N and "往復"
    int postcardPaperNumber = 0;   // Q, the driver's 100 x 148 mm paper, 0 if none
    std::int16_t senderShift = 0;  // as the preview places the sheet; the set-up keeps it
    QImage stamp;                  // the stamp-text image when it is shown on the preview

    // The catalogue's values of paper `index` (size, flap, landscape); the rest as above.
    static PrintSetupInput forPaper(int index);
};

struct PrintSetupResult {
    PrintOffsets offsets;
    // The paper as the layouts measure it during this print run: the square envelope no. 2
    // is laid out as an A4 sheet when it is printed on A4.
    double paperWidthMm = 0;
    double paperHeightMm = 0;
    // The stamp as the printer page takes it: as shown, or turned a quarter turn anticlockwise
    // for the turned page of vertical writing. Null when no stamp is shown.
    QImage stampPicture;
};

// The paper number a driver item of the print dialog begins with: "009 A4" gives 9.
int DriverPaperNumber(const QString& paperSettingText);

// The constant part of the Auto-2 correction of vertical writing, in millimetres.
double VerticalAuto2Correction(double paperHeightMm, double flapMm);

// The user-defined size units (1/1440 inch) of a length in millimetres, rounded.
int PaperUnits(double mm);

// Prepare the current printer for the paper and compute where the layouts place the text.
// A setting the printer rejects is skipped; the offsets are computed all the same.
PrintSetupResult SetUpHorizontalPrint(const PrintSetupInput& input, PrinterService& printer);
PrintSetupResult SetUpVerticalPrint(const PrintSetupInput& input, PrinterService& printer);
// The set-up of the input's writing direction.
PrintSetupResult SetUpPrinter(const PrintSetupInput& input, PrinterService& printer);

}  // namespace quenby
