#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "base/Error.h"
#include "suite/AddressRecord.h"

namespace quenby {

// "pimb5r.sys" in the data folder: an addressee handed to the address book as one of its
// address records after the line "[SendData]".
class SendFile {
public:
    static inline const QString kFileName = QStringLiteral("pimb5r.sys");

    static QStringList lines(const AddressRecord& record);
    // Writes the file whole, replacing an earlier one.
    static std::optional<Error> write(const QString& dataFolder, const AddressRecord& record);
};

}  // namespace quenby
