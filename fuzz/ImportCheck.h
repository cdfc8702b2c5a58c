#pragma once

#include <QSet>

#include "FuzzFile.h"
#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/GroupExport.h"
#include "apps/pimbr/import/ImportRecords.h"

namespace quenby::fuzz {

// What every read of an address file promises, whatever the bytes: an error names the file
// and a line and leaves no rows; a table has a line for each row and rows as long as the
// header; every row becomes a record or a problem on its line; records hold no line break (a
// record file holds a value a line); and the records exported and imported again are the same.
inline void CheckAddressImport(const pimbr::TableRead& read, const QString& fileName)
{
    using namespace pimbr;
    if (read.error) {
        QUENBY_FUZZ_CHECK(read.error->startsWith(fileName + QStringLiteral(" の ")));
        QUENBY_FUZZ_CHECK(read.error->contains(QStringLiteral(" 行目: ")));
        QUENBY_FUZZ_CHECK(read.table.rows.isEmpty());
        return;
    }
    const AddressTable& table = read.table;
    QUENBY_FUZZ_CHECK(table.rows.size() == table.lines.size());
    int previous = 0;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        QUENBY_FUZZ_CHECK(table.rows.at(r).size() == table.header.size());
        QUENBY_FUZZ_CHECK(table.lines.at(r) > previous);
        previous = table.lines.at(r);
    }

    const ImportResult result = toRecords(table, recogniseColumns(table.header));
    QUENBY_FUZZ_CHECK(result.records.size() + result.problems.size() == table.rows.size());
    const QSet<int> lines(table.lines.begin(), table.lines.end());
    for (const RowProblem& problem : result.problems)
        QUENBY_FUZZ_CHECK(lines.contains(problem.line) && !problem.reason.isEmpty());
    for (const AddressRecord& record : result.records) {
        for (const QString& value : record.values)
            QUENBY_FUZZ_CHECK(!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')));
    }

    const TableRead again = readCsv(exportCsv(result.records), QStringLiteral("export.csv"));
    QUENBY_FUZZ_CHECK(!again.error);
    const ImportResult reimported = toRecords(again.table, recogniseColumns(again.table.header));
    QUENBY_FUZZ_CHECK(reimported.problems.isEmpty());
    QUENBY_FUZZ_CHECK(reimported.records == result.records);
}

}  // namespace quenby::fuzz
