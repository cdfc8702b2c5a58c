#pragma once

namespace quenby {

class AddressDocument;
class PrinterDocument;
struct PrintSetupResult;

// The copies of the current address on the printer page, after the set-up and before the end of
// the document: one page per copy, each the layout of the writing direction drawn from the
// measuring slots the last preview left. It neither starts nor ends the document, so a group
// print calls it once per entry.
void PrintCurrentAddress(PrinterDocument& page, AddressDocument& document, const PrintSetupResult& setup, int copies);

}  // namespace quenby
