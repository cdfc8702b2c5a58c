#pragma once

#include <QString>
#include <optional>

#include "suite/AddressRecord.h"

namespace quenby::pimbr {

// "pimb5r.sys" in the data folder, the addressee Quenby hands over with its toolbar command 3:
// "[SendData]" and one address record.
struct ReceivedAddress {
    // The record, or nothing and the message when the file is missing, damaged or not a send
    // file.
    static std::optional<AddressRecord> read(const QString& dataFolder, QString* error);
    static QString path(const QString& dataFolder);
};

}  // namespace quenby::pimbr
