#pragma once

#include <QString>
#include <optional>

#include "base/Error.h"
#include "print/CalibrationPage.h"

namespace quenby {

class AddressDocument;
class PrinterService;
class TextEngine;
struct PrintChoice;

// The calibration page of one paper, printed as a real print of that paper would be: the set-up
// of the writing direction (horizontal for a landscape paper, which vertical writing never
// takes) with that paper's row of adjustments, then one page, handed to the printer or written
// to a file.
class CalibrationPrint {
public:
    // Sets the printer up for the paper and says what the page shows and where.
    static CalibrationSheet setUp(const AddressDocument& document, int paperIndex, PrinterService& printer,
                                  const PrintChoice& choice);

    // The page, as many copies as the choice asks for, to the printer or into the file; what it
    // showed in *printed.
    [[nodiscard]] static std::optional<Error> run(const AddressDocument& document, int paperIndex,
                                                  PrinterService& printer, const TextEngine& engine,
                                                  const PrintChoice& choice, const QString& toFile = QString(),
                                                  CalibrationSheet* printed = nullptr);
};

}  // namespace quenby
