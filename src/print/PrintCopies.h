#pragma once

#include <QString>
#include <functional>

namespace quenby {

class PrinterDocument;

// The largest number of copies: what the three-character copies box holds as digits. A box
// holding "9e9" would otherwise ask for nine thousand million pages.
constexpr int kMostCopies = 999;

// The copies the print dialog's copies box asks for: its value rounded, halves to the even
// number ("1.5" and "2.5" both give 2), at least 1 and at most kMostCopies.
int CopiesOfText(const QString& text);

// Draws `copies` pages of the same content, each after the first on a new page, and no new
// page after the last.
void DrawCopies(PrinterDocument& document, int copies, const std::function<void(PrinterDocument&)>& drawCopy);

}  // namespace quenby
