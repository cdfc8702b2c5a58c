#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quenby::pimbr {

// One group of the address book: its number (the folder "Pimb_Data/Gro" + number), the name the
// user gave it, and whether the user put its entries in an order of their own.
struct Group {
    int number = 0;
    QString name;
    bool handOrder = false;

    bool operator==(const Group&) const = default;
};

// "pimbrGroups.txt" beside the group folders: the address book's own list of its groups. UTF-8,
// one group a line after a first line that names the file:
//
//   Pimbrel groups 1
//   3<TAB>folder<TAB>友人
//   7<TAB>hand<TAB>取引先
//
// Numbers are plain ASCII digits, whatever the locale.
class GroupFile {
public:
    static inline const QString kFileName = QStringLiteral("pimbrGroups.txt");
    static inline const QByteArray kFirstLine = QByteArrayLiteral("Pimbrel groups 1");
    // Group numbers stay well inside what a folder name and an int hold.
    static constexpr int kLargestNumber = 999999;

    struct Parsed {
        QList<Group> groups;
        // Set when the file is damaged: the file's name, the line and what is wrong, in the
        // program's words. The groups read before that line are kept.
        std::optional<QString> error;
    };

    static Parsed parse(const QByteArray& bytes, const QString& fileName);
    static QByteArray serialize(const QList<Group>& groups);

    // A group's order list ("pimbrOrder" + n + ".txt", UTF-8, one entry file name a line) over
    // the entry files present: every present name once, those the list names first in its order,
    // the rest after them in the order given. Names the list holds that are not present (removed
    // since, or never entry files) are passed over.
    static QStringList applyOrder(const QByteArray& bytes, const QStringList& present);
    static QByteArray serializeOrder(const QStringList& names);
};

}  // namespace quenby::pimbr
