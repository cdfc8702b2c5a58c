#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "suite/AddressRecord.h"

namespace quenby::pimbr {

class AddressBook;

// What the address book hands Quenby before it starts it with "zapp5": "pimb5.sys" in the data
// folder, and for a group in an order of the user's own "zrPimbNList.sys" with that order.
class HandOver {
public:
    // A whole group: BatchSource 1 (the folder's order) or 2 (the order list), the group's
    // number and its first entry as the address to show first. The message on a failure.
    static std::optional<QString> writeGroup(const AddressBook& book, int number);
    // One address: BatchSource 0 with that record.
    static std::optional<QString> writeOneAddress(const QString& dataFolder, int number, const AddressRecord& record);

    // Quenby's executable in the program folder.
    static QString quenbyPath(const QString& programFolder);
    // Starts "quenby zapp5" from the program folder without waiting; false when it cannot start.
    static bool startQuenby(const QString& programFolder);
};

}  // namespace quenby::pimbr
