#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "base/Error.h"

namespace quenby {

// The sender of one writing direction, "quenS0.ini" (vertical) or "quenS1.ini" (horizontal):
// the six sender lines Text2(0..5), each marked and comma-escaped, then five empty lines.
class SenderFile {
public:
    using SenderLines = std::array<QString, 6>;

    static QString fileName(int direction);  // direction 0 vertical, 1 horizontal
    static QString path(const QString& dataFolder, int direction);

    // The eleven lines of the file, in order.
    static QStringList lines(const SenderLines& sender);

    // Nothing when the file does not exist or cannot be read: the sender inputs then keep their
    // texts. A file shorter than six lines gives empty texts for the lines it lacks.
    static std::optional<SenderLines> read(const QString& path);

    // Writes the whole file; on failure the previous file stays as it was.
    [[nodiscard]] static std::optional<Error> write(const QString& path, const SenderLines& sender);
};

}  // namespace quenby
