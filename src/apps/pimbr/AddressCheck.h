#pragma once

#include <QString>

namespace quenby::postal {
class PostalIndex;
}

namespace quenby::pimbr {

// A postal code's seven digits as typed (half- or full-width, with hyphens, blanks and "〒"),
// or empty when the text is not a whole code.
QString PostalCodeDigits(const QString& text);

// Whether the address does not belong to its postal code: the code is one the index knows and
// the address begins with none of its places. Nothing disagrees without an index, a whole code or
// an address.
bool AddressDisagrees(const postal::PostalIndex* index, const QString& code, const QString& address);

}  // namespace quenby::pimbr
