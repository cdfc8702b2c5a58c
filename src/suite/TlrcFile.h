#pragma once

#include <QString>
#include <optional>

#include "base/Error.h"

namespace quenby {

// "tlrC.sys" in the data folder: the postal-code search's answer, CP932 with CR LF, line 1 the
// postal code and line 2 the address (which may be empty).
class TlrcFile {
public:
    static inline const QString kFileName = QStringLiteral("tlrC.sys");

    struct Contents {
        QString postalCode;
        QString address;
    };

    static QString path(const QString& dataFolder) { return dataFolder + QLatin1Char('/') + kFileName; }

    // Nothing when the file is missing, cannot be read or holds fewer than two lines: the search
    // has not answered, or not completely. Only the first two lines are read.
    static std::optional<Contents> read(const QString& path);
    // The answer waiting in the data folder, when there is one with a postal code: a search
    // that found nothing leaves the code empty, and then nothing is taken over.
    static std::optional<Contents> answerIn(const QString& dataFolder);
    // The search's side: writes the answer whole, CP932 with "?" for what CP932 cannot hold.
    static std::optional<Error> write(const QString& dataFolder, const Contents& contents);
};

}  // namespace quenby
