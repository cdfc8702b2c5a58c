#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "base/Error.h"

namespace quenby {

class AddressDocument;

// "pimb5r.sys" in the data folder: the addressee on the screen, handed to the address book as
// one of its address records between "[SendData]" and "[TextEnd]", with the two honorifics after.
class SendFile {
public:
    static inline const QString kFileName = QStringLiteral("pimb5r.sys");

    static QStringList lines(const AddressDocument& document);
    // Writes the file whole, replacing an earlier one.
    static std::optional<Error> write(const AddressDocument& document);
};

}  // namespace quenby
