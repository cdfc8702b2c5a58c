#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "base/Error.h"

namespace quenby {

class TextFileReader;

// The address record the address book and this program share: 22 values, one a line, the
// line "[TextEnd]", then the honorifics of the two names. The first six values are the
// addressee: postal code, address lines 1 to 3, name 1 and name 2. A comma inside a value is
// stored as "#$%&"; an honorific line "-" means no honorific, an empty or missing one "様".
struct AddressRecord {
    static constexpr int kValues = 22;
    static constexpr int kAddresseeValues = 6;
    static inline const QString kTextEnd = QStringLiteral("[TextEnd]");
    static inline const QString kNoHonorific = QStringLiteral("-");
    static inline const QString kDefaultHonorific = QStringLiteral("様");

    std::array<QString, kValues> values;  // commas as typed
    std::array<QString, 2> honorifics{kDefaultHonorific, kDefaultHonorific};  // empty: none
    // Whether the record had its "[TextEnd]" line; without it both honorifics are "様".
    bool textEnd = true;

    // The record from the reader's next line on. The first six lines are values whatever they
    // hold; then every line up to "[TextEnd]" (the values 7 to 22, any further ones passed
    // over), then the two honorifics. A record cut short leaves the missing values empty.
    static AddressRecord read(TextFileReader& reader);
    // A file that holds one record, such as a group's entry file. Nothing when the file is
    // missing or cannot be read.
    static std::optional<AddressRecord> readFile(const QString& path);

    // The record's lines as they are written: 22 values with "#$%&" for commas, "[TextEnd]",
    // the honorifics with "-" for none.
    QStringList lines() const;
    // Writes a file holding the record alone, whole, for the address book to read.
    std::optional<Error> writeFile(const QString& path) const;

    bool operator==(const AddressRecord&) const = default;
};

}  // namespace quenby
