#pragma once

namespace quenby {

class AddressDocument;
class PrinterDocument;
struct PrintSetupResult;

// The stamp-text image, when the preview shows it, at the place it has there and at its size on
// paper; turned with the page for vertical writing.
void DrawStamp(PrinterDocument& page, const AddressDocument& document, const PrintSetupResult& setup);

// The copies of the current address on the printer page, after the set-up and before the end of
// the document: one page per copy, each the stamp and the layout of the writing direction drawn
// from the sheet the document prepared last. It neither starts nor ends the document, so a
// group print calls it once per entry.
void PrintCurrentAddress(PrinterDocument& page, const AddressDocument& document, const PrintSetupResult& setup, int copies);

}  // namespace quenby
