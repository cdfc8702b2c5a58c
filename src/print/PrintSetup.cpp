/*
 * Plain helpers of the printer set-up: the input's catalogue defaults, the paper number a driver
 * item starts with, the vertical Auto-2 correction, millimetres to 1/1440 inch, and the choice
 * between the two directions' set-ups.
 */
#include "print/PrintSetup.h"

#include "base/Numbers.h"
#include "base/PaperCatalogue.h"

namespace quenby {

namespace {

// 1/1440 inch per millimetre.
constexpr double kUnitsPerMm = 56.6928714;

}  // namespace

PrintSetupInput PrintSetupInput::forPaper(int index)
{
    const PaperEntry paper = PaperCatalogue::entry(index);
    PrintSetupInput input;
    input.paperIndex = index;
    input.paperWidthMm = paper.widthMm;
    input.paperHeightMm = paper.heightMm;
    input.flapMm = paper.flapMm;
    input.landscapePaper = paper.landscape();
    return input;
}

int DriverPaperNumber(const QString& paperSettingText)
{
    const qsizetype space = paperSettingText.indexOf(QLatin1Char(' '));
    // "009 A4" reads "009", giving 9. Text without a space is read whole.
    return int(IntegerOfText(space < 0 ? paperSettingText : paperSettingText.left(space)));
}

double VerticalAuto2Correction(double paperHeightMm, double flapMm)
{
    // For example, height 235 and flap 25 give 8.5 + 7 + 1 = 16.5. Height 205 and flap 0 give 8.5
    // − 28 + 0 + 15 = −4.5.
    double correction = 8.5 + (flapMm - 20) / 5 * 7 + (paperHeightMm - 205) / 30;
    if (flapMm == 0)
        correction += 15;
    return correction;
}

int PaperUnits(double mm)
{
    // For example, 100 mm gives 5669.287…, which rounds to 5669.
    return int(RoundHalfEven(mm * kUnitsPerMm));
}

PrintSetupResult SetUpPrinter(const PrintSetupInput& input, PrinterService& printer)
{
    return input.direction == WritingDirection::Vertical ? SetUpVerticalPrint(input, printer) : SetUpHorizontalPrint(input, printer);
}

}  // namespace quenby
