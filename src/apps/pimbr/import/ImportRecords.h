#pragma once

#include <QList>
#include <QString>

#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/ImportColumns.h"
#include "suite/AddressRecord.h"

namespace quenby::pimbr {

// A row that cannot be taken: its line in the file and why, in Japanese.
struct RowProblem {
    int line = 0;
    QString reason;
};

struct ImportResult {
    QList<AddressRecord> records;  // the rows taken, in the file's order
    QList<RowProblem> problems;    // the rows not taken
};

// The table's rows as address records under the mapping (one field per column; a shorter
// mapping ignores the remaining columns). Never throws; a row it cannot take is a problem.
ImportResult toRecords(const AddressTable& table, const QList<ImportField>& mapping);

}  // namespace quenby::pimbr
