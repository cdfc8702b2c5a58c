#pragma once

#include <QString>

namespace quenby {

// The names the programs of the suite know each other by: the version they must share, the
// captions their windows are found by (the key-command channel is named after them), the
// programs and the help page in the program folder, the hand-off's argument and marker.
struct SuiteNames {
    static inline const QString kVersion = QStringLiteral(QUENBY_VERSION);

    static inline const QString kQuenbyCaption = QStringLiteral("Quenby[Vorliskアプリ]");
    static inline const QString kAddressBookCaption = QStringLiteral("Pimbrel[Vorliskアプリ]");

    static inline const QString kAddressBook = QStringLiteral("pimbr.exe");
    static inline const QString kPostalSearch = QStringLiteral("talr.exe");
    static inline const QString kStampTool = QStringLiteral("kordo.exe");
    static inline const QString kHelpPage = QStringLiteral("quen.htm");

    // The only command line that takes over the address book's hand-over, and the one the
    // address book is started with.
    static inline const QString kHandOffArgument = QStringLiteral("zapp5");

    // The major version as plain digits ("23"): companions of the same major version belong
    // together.
    static QString majorVersion();
    // "pimb" + major + "L.ini": the address book of this major version leaves it in the data
    // folder; only its presence counts.
    static QString versionMarker();
};

}  // namespace quenby
