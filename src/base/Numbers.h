#pragma once

#include <QString>

namespace quenby {

// The value of a text as the settings files and the offset inputs read it: blanks anywhere
// are ignored, then the longest leading decimal number (sign, digits with at most one ".",
// an exponent introduced by E or D) counts; a "," ends it and no number at all gives 0.
double NumericValue(const QString& text);

// The shortest text that gives the value back to 15 significant digits: "0", "20", "1.5", "-2".
QString NumberText(double value);

// NumericValue taken to the nearest whole number, halves going to the even neighbour.
long long IntegerOfText(const QString& text);

// Rounds halves to the even neighbour, as every whole-number conversion of this program does.
long long RoundHalfEven(double value);

// The settings file's display form of a number: " 0 ", " 255 ", "-2 ", " 1.5 ".
QString DisplayForm(double value);

}  // namespace quenby
