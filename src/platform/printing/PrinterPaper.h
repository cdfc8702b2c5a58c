#pragma once

#include <QString>

#include "platform/printing/PrinterPage.h"

namespace quenby {

// One paper the printer's driver offers.
struct PrinterPaper {
    int number = 0;      // the Windows paper number: 9 for A4, 43 for the postcard, ...
    QString name;        // the driver's name for it, in the user's language
    QString media;       // the print system's own name ("iso_a4_210x297mm")
    double widthMm = 0;  // as the driver feeds it
    double heightMm = 0;
    PaperMarginsMm margins;
};

}  // namespace quenby
