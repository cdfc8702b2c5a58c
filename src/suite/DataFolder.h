#pragma once

#include <QString>

#include <optional>

#include "base/Error.h"
#include "platform/core/Environment.h"

namespace quenby {

// The per-user folder that holds the settings file and the sender files, and the root of the
// data that the companion programs share.
class DataFolder {
public:
    struct Result {
        QString path;                // the data folder, without a trailing "/"
        std::optional<Error> error;  // nothing when the folder exists (or was created)

        bool ok() const { return !error; }
    };

    // The application-data folder followed by the name of the program's own folder, so that a
    // program installed in ".../Tool" keeps its data in "<appdata>/Tool". Creates it when missing.
    [[nodiscard]] static Result determine(const Environment& environment);

    // The root of the companions' shared data (SuiteRoot), ending in "/": the folder named by the
    // first line of "zrpath.txt" in the user's data home (the environment's driveRoot), taken
    // without trimming, when that folder exists; the data home otherwise. An empty or
    // unreadable "zrpath.txt" counts as missing.
    [[nodiscard]] static QString determineSuiteRoot(const Environment& environment);
};

}  // namespace quenby
