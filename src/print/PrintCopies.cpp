/*
 * Turns the copies box's text into a page count, then repeats one drawing that many times on
 * consecutive pages.
 */
#include "print/PrintCopies.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "print/PrinterDocument.h"

namespace quenby {

int CopiesOfText(const QString& text)
{
    const double value = NumericValue(text);
    // NaN, or any value below 1 such as 0.4, gives one copy.
    if (std::isnan(value) || value < 1)
        return 1;
    // Capped first, then rounded: 999.4 stays 999.
    return int(RoundHalfEven(std::min(value, double(kMostCopies))));
}

void DrawCopies(PrinterDocument& document, int copies, const std::function<void(PrinterDocument&)>& drawCopy)
{
    for (int copy = 1; copy <= copies; ++copy) {
        if (copy > 1)
            document.newPage();
        drawCopy(document);
    }
}

}  // namespace quenby
