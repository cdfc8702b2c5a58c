#pragma once

#include <QString>

namespace quenby {

// Half-width to full-width as the compatibility mappings of the Halfwidth and Fullwidth Forms
// block give them: ASCII to U+FF01..U+FF5E, the space to U+3000, half-width katakana to
// full-width katakana with a following voiced or semi-voiced mark joined to its kana.
QString ToFullWidth(const QString& text);

// The postal code reduced to what goes into the printed code boxes: full width, then every
// "ー", "－" and "―" removed, so 123-4567 becomes "１２３４５６７".
QString NormalizePostalCode(const QString& workText);

}  // namespace quenby
