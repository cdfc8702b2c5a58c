#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "base/Error.h"
#include "document/SettingsRestoreTarget.h"
#include "document/SettingsValues.h"

namespace quenby {

// "quen.ini": the settings kept between runs, a plain list of lines known by their position
// (77 lines with the 15 papers of the catalogue). Written when the program closes, restored
// once during start-up.
class SettingsFile {
public:
    enum class RestoreResult {
        NoFile,      // no settings yet: every input keeps its start-up value
        Unreadable,  // something that is not a readable file stands in its place; likewise
        Restored,    // read; inputs that refused a value, or lay past a short file's end, kept theirs
    };

    static QString fileName() { return QStringLiteral("quen.ini"); }
    static QString path(const QString& dataFolder) { return dataFolder + QLatin1Char('/') + fileName(); }

    // The lines of the file, in order.
    static QStringList lines(const SettingsValues& values);

    // Writes the whole file; on failure the previous file stays as it was.
    [[nodiscard]] static std::optional<Error> save(const QString& path, const SettingsValues& values);

    // Sets the inputs from the file in the file's order. Never reports to the user and never
    // stops: a damaged file only leaves some inputs as they are.
    static RestoreResult restore(const QString& path, SettingsRestoreTarget& target);

    // Selects the face named by the font line: "メイリオ" names are searched from the end of
    // the list, other names longer than four characters by name, anything shorter is a position.
    static void applyFontRule(const QString& line, SettingsRestoreTarget& target);
};

}  // namespace quenby
