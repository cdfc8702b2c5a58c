#include "print/CalibrationPrint.h"

#include "base/Numbers.h"
#include "base/PaperCatalogue.h"
#include "document/AddressDocument.h"
#include "platform/printing/FileOnlyPrinterService.h"
#include "platform/printing/PrinterService.h"
#include "print/PrintCommand.h"
#include "print/PrintCopies.h"
#include "print/PrinterDocument.h"
#include "print/PrintJob.h"
#include "print/PrintSetup.h"

namespace quenby {

namespace {

// Which way the set-up moves the print on the paper for 1 mm more of each adjustment, from two
// set-ups on a printer of no consequence: most add the adjustment, a postcard on the driver's
// own paper subtracts the horizontal one.
QPointF movementPerAdjustMm(const PrintSetupInput& input)
{
    PrintSetupInput moved = input;
    moved.adjustLeftMm += 1;
    moved.adjustTopMm += 1;
    FileOnlyPrinterService scratch;
    CalibrationSheet before;
    before.direction = input.direction;
    before.offsets = SetUpPrinter(input, scratch).offsets;
    CalibrationSheet after = before;
    after.offsets = SetUpPrinter(moved, scratch).offsets;
    // Both sheets measure the paper alike; where the moved sheet's corner lands on the first.
    const QPointF step = CalibrationPage::onPaper(before, CalibrationPage::onPage(after, QPointF(0, 0)));
    const auto unit = [](double mm) { return mm < 0 ? -1.0 : 1.0; };
    return {unit(step.x()), unit(step.y())};
}

}  // namespace

CalibrationSheet CalibrationPrint::setUp(const AddressDocument& document, int paperIndex, PrinterService& printer,
                                         const PrintChoice& choice)
{
    Q_ASSERT(PaperCatalogue::isValidIndex(paperIndex));
    PrintSetupInput input = PrintSetupInput::forPaper(paperIndex);
    input.direction = input.landscapePaper ? WritingDirection::Horizontal : document.writingDirection();
    input.adjustTopMm = NumericValue(document.offsetRow(AddressDocument::Pt, paperIndex));
    input.adjustLeftMm = NumericValue(document.offsetRow(AddressDocument::Py, paperIndex));
    input.adjustSenderMm = NumericValue(document.offsetRow(AddressDocument::Ps, paperIndex));
    input.paperSettingIndex = choice.paperSettingIndex;
    input.paperSettingText = choice.paperSettingText;
    input.postcardPaperNumber = choice.postcardPaperNumber;
    const PrintSetupResult setup = SetUpPrinter(input, printer);
    const QPointF perAdjustMm = movementPerAdjustMm(input);

    CalibrationSheet sheet;
    sheet.paperIndex = paperIndex;
    sheet.direction = input.direction;
    sheet.paperWidthMm = setup.paperWidthMm;
    sheet.paperHeightMm = setup.paperHeightMm;
    sheet.offsets = setup.offsets;
    sheet.printer = printer.page().printer;
    sheet.paperSetting = choice.paperSettingText;
    sheet.face = document.addressSheet().face;
    sheet.adjustDownMm = input.adjustTopMm;
    sheet.adjustRightMm = input.adjustLeftMm;
    sheet.rightPerAdjustMm = perAdjustMm.x();
    sheet.downPerAdjustMm = perAdjustMm.y();
    return sheet;
}

std::optional<Error> CalibrationPrint::run(const AddressDocument& document, int paperIndex, PrinterService& printer,
                                           const TextEngine& engine, const PrintChoice& choice, const QString& toFile,
                                           CalibrationSheet* printed)
{
    // The set-up names and turns the sheet before the document starts on it.
    const CalibrationSheet sheet = setUp(document, paperIndex, printer, choice);
    if (printed)
        *printed = sheet;
    PrintJob job(printer, engine);
    DrawCopies(job.begin(), CopiesOfText(choice.copiesText),
               [&sheet](PrinterDocument& page) { CalibrationPage::draw(sheet, page); });
    return toFile.isEmpty() ? job.end() : job.endToFile(toFile);
}

}  // namespace quenby
