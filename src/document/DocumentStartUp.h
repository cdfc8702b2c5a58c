#pragma once

#include <QString>

#include "platform/core/Environment.h"
#include "suite/SuiteNames.h"

namespace quenby {

class AddressDocument;
class FaceList;

// The start-up of the address document, the same with a window or without one: the data folder
// (rid of the temporary files of killed saves), horizontal writing, the official postcard, the
// offset rows, the face list, the version, the settings and the sender of the saved direction,
// and the companions' shared data root (SuiteRoot), which the document keeps.
class DocumentStartUp {
public:
    static inline const QString kVersion = SuiteNames::kVersion;

    struct Result {
        bool handOffRequested = false;  // the command line is exactly "zapp5"
    };

    static Result run(AddressDocument& document, const Environment& environment, const FaceList& faceList);

    static QString versionLabel() { return QStringLiteral("Ver. %1     ").arg(kVersion); }
    static bool isHandOffCommandLine(const QString& commandLine) { return commandLine == SuiteNames::kHandOffArgument; }
};

}  // namespace quenby
