#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "base/Error.h"

namespace quenby {

// One saved sender of the sender library: a file named after the entry, 13 lines of CP932 with
// CR LF. Lines 1 and 2 are empty, lines 3 to 8 hold the six sender lines Text2(0..5) exactly as
// typed (commas too, unlike the data folder's sender files), lines 9 to 13 are empty.
class SenderLibraryFile {
public:
    using SenderLines = std::array<QString, 6>;

    // The thirteen lines of the file, in order.
    static QStringList lines(const SenderLines& sender);

    struct Read {
        bool exists = false;                // false: no such file
        std::optional<SenderLines> sender;  // the six lines, when the file could be read
        std::optional<Error> error;         // set when the file exists but could not be read
    };
    // Skips two lines, takes the next six and reads no further: whatever the other lines hold
    // is ignored. A file that ends early gives empty texts for the lines it lacks.
    static Read read(const QString& path);

    // Writes the whole file; on failure the previous file stays as it was.
    [[nodiscard]] static std::optional<Error> write(const QString& path, const SenderLines& sender);
};

}  // namespace quenby
