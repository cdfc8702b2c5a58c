#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "apps/pimbr/GroupFile.h"
#include "suite/AddressRecord.h"

namespace quenby::pimbr {

// One address of a group: the file that holds it and what it holds.
struct Entry {
    QString fileName;  // "■000012", in the group's folder
    AddressRecord record;
};

// The address book's store under the suite's shared root. Group n is the folder
// "Pimb_Data/Gro" + n with one address record per file whose name begins with "■"; nothing else
// holds the addresses, so Quenby reads exactly what the address book shows. The group names and
// their order kind are in GroupFile; a group ordered by hand keeps its order in
// "pimbrOrder" + n + ".txt" beside the folders, one entry file name a line. Every file is written
// whole.
//
// Failures return a message in the program's words that names the file.
class AddressBook {
public:
    static inline const QString kDataFolderName = QStringLiteral("Pimb_Data");
    static inline const QString kEntryMark = QStringLiteral("■");
    static inline const QString kVerticalSenders = QStringLiteral("Quenby_差出人縦");
    static inline const QString kHorizontalSenders = QStringLiteral("Quenby_差出人横");

    // suiteRoot ends in "/"; dataFolder is Quenby's data folder, where the version marker lies.
    AddressBook(QString suiteRoot, QString dataFolder);

    // Makes what the first start leaves (the shared folder, the two sender library folders, the
    // version marker) when missing, and reads the group list. A damaged group list is reported
    // and the groups are then taken from the folders there are. Returns the problems found.
    QStringList open();

    const QList<Group>& groups() const { return m_groups; }
    const Group* group(int number) const;
    QString root() const;  // ".../Pimb_Data", no trailing "/"
    QString groupFolder(int number) const;
    QString orderFilePath(int number) const;
    const QString& dataFolder() const { return m_dataFolder; }

    // A new group with the next free number; the number, or nothing and the message.
    std::optional<int> addGroup(const QString& name, QString* error);
    std::optional<QString> renameGroup(int number, const QString& name);
    // Removes the group's entry files, its order and its folder (when nothing else is left in it).
    std::optional<QString> removeGroup(int number);
    // The group of that name, made when missing.
    std::optional<int> groupNamed(const QString& name, QString* error);

    // The group's entry file names in its order: the order list for a group ordered by hand
    // (names no longer there dropped, new ones after it in name order), the names in code-point
    // order otherwise, as Quenby sorts them.
    QStringList entryNames(int number) const;
    struct Loaded {
        QList<Entry> entries;
        QStringList problems;  // one message for each entry that could not be read
    };
    Loaded loadEntries(int number) const;
    // One entry's record; a damaged or unreadable file gives a message with the file and line.
    static std::optional<AddressRecord> readEntry(const QString& path, QString* error);

    // Writes the records as new entries at the end of the group. All or nothing: on a failure
    // the files already written are removed. The new file names, or the message.
    std::optional<QStringList> addEntries(int number, const QList<AddressRecord>& records, QString* error);
    std::optional<QString> replaceEntry(int number, const QString& fileName, const AddressRecord& record);
    std::optional<QString> removeEntries(int number, const QStringList& fileNames);
    // Copies entries to the end of another group; a move removes them from this one afterwards.
    std::optional<QString> copyEntries(int from, const QStringList& fileNames, int to);
    std::optional<QString> moveEntries(int from, const QStringList& fileNames, int to);

    // Puts the group in an order of the user's own: writes its order list and marks it so.
    std::optional<QString> setHandOrder(int number, const QStringList& fileNames);

    static bool isEntryName(const QString& name);

private:
    std::optional<QString> saveGroups();
    std::optional<QString> makeFolder(const QString& path);
    int nextSerial(int number) const;
    std::optional<QString> writeOrder(int number, const QStringList& names);
    QStringList listFolder(int number) const;

    QString m_suiteRoot;
    QString m_dataFolder;
    QList<Group> m_groups;
};

}  // namespace quenby::pimbr
