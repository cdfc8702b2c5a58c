#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "base/Error.h"
#include "suite/AddressRecord.h"

namespace quenby {

// "pimb5.sys" in the data folder: what the address book hands over when it starts this program
// with "zapp5". Line 1 says where the entries come from, line 2 is the group's number, and an
// address record follows, the address to show first.
class HandOverFile {
public:
    static inline const QString kFileName = QStringLiteral("pimb5.sys");

    // Line 1 (BatchSource).
    enum class BatchSource {
        OneAddress = 0,          // only the record of this file
        GroupInFolderOrder = 1,  // the group's entry files sorted by name
        GroupInListOrder = 2,    // the group in the order of "zrPimbNList.sys"
        Unknown,                 // any other number, which the address book does not write
    };

    struct Contents {
        BatchSource source = BatchSource::OneAddress;
        // The group's number as its folder's name takes it: blanks and leading zeros dropped
        // (" 03" is "3"), so it holds digits, a sign, a point or an exponent, never a "/".
        QString group = QStringLiteral("0");
        AddressRecord record;

        bool operator==(const Contents&) const = default;
    };

    // Nothing when the file is missing or cannot be read. A short file gives what it has: a
    // missing number reads as 0, a missing record as an empty one.
    static std::optional<Contents> read(const QString& path);

    static QStringList lines(const Contents& contents);
    // Writes the file whole, as the address book hands a group over.
    static std::optional<Error> write(const QString& path, const Contents& contents);

    // The group's folder under the suite's shared root: suiteRoot + "Pimb_Data/Gro" + group.
    static QString groupFolder(const QString& suiteRoot, const QString& group);
};

// "zrPimbNList.sys" in the data folder: the names of a group's entry files, one a line, in the
// order in which the group is shown and printed.
class OrderList {
public:
    static inline const QString kFileName = QStringLiteral("zrPimbNList.sys");

    // The first count names (the group folder's number of entries); fewer when the file is
    // shorter. Nothing when the file is missing or cannot be read.
    static std::optional<QStringList> read(const QString& path, qsizetype count);
    // The order of a group of these entries (folder order) that the list's names give: a list
    // with a line for every entry stands as it is, a name without "■" keeping its place; after
    // a shorter one come the entries it does not name, in folder order.
    static QStringList completed(const QStringList& names, const QStringList& entries);
    static std::optional<Error> write(const QString& path, const QStringList& names);
};

}  // namespace quenby
