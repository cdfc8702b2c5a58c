#pragma once

#include <QByteArray>
#include <QList>

#include "suite/AddressRecord.h"

namespace quenby::pimbr {

// The records as UTF-8 CSV (with BOM, CR LF) under a Japanese header that recogniseColumns()
// maps back to the same fields, so an exported group imports as it was.
QByteArray exportCsv(const QList<AddressRecord>& records);

}  // namespace quenby::pimbr
