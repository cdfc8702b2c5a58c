#pragma once

#include <QString>

namespace quenby {

// Full-width ASCII (U+FF01..U+FF5E) and the ideographic space back to their half-width forms,
// so "２" typed with a Japanese input method counts as the digit 2. Kana stay as they are.
QString ToHalfWidth(const QString& text);

}  // namespace quenby
