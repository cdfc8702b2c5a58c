#pragma once

#include <QString>
#include <cstdio>

namespace quenby::talr {

// The index the search reads: $QUENBY_POSTAL_INDEX when set (for tests and for a newer index
// kept elsewhere), "talr.idx" in the program folder otherwise.
QString PostalIndexPath();

// One line per entry found: the code as "123-4567", a tab, prefecture + city + town, and for a
// large office a tab, its street and name. Exit code 0 when something was found, 1 when nothing
// was (and nothing is printed), 2 with one line on standard error when the index is missing or
// damaged.
int RunLookup(const QString& query, std::FILE* out, std::FILE* err);

}  // namespace quenby::talr
