#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "base/Error.h"

namespace quenby {

struct PaperEntry;

// What this program hands the stamp-text tool: its first settings ("quenstmp", written only
// when missing) and the size of stamp that fits the paper.
class StampToolFiles {
public:
    static inline const QString kSettingsName = QStringLiteral("quenstmp");
    static inline const QString kPictureName = QStringLiteral("mquen.sys");

    static QStringList settingsLines();
    // Writes "quenstmp" into the data folder unless it is there already.
    static std::optional<Error> writeSettingsIfMissing(const QString& dataFolder);
    // A fifth of the paper's short side in whole millimetres, negative for the landscape papers:
    // "20" for the postcard, "-22" for the Western envelope no. 2 laid landscape.
    static QString sizeNumber(const PaperEntry& paper);
};

}  // namespace quenby
