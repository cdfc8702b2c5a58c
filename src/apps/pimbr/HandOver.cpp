/*
 * Writes the hand-over files that the program at quenbyPath reads, then starts that program.
 * writeGroup looks the group up, notes whether it keeps a hand-set order or its folder's order,
 * and stores the group number and the first entry's record. A hand-ordered group also gets its
 * name order written as an order list. Both writers put their files in the data folder and return
 * a message on the first failure, or nullopt when everything was written.
 */
#include "apps/pimbr/HandOver.h"

#include <QProcess>

#include "apps/pimbr/AddressBook.h"
#include "suite/HandOverFile.h"
#include "suite/SuiteNames.h"

namespace quenby::pimbr {

std::optional<QString> HandOver::writeGroup(const AddressBook& book, int number)
{
    const Group* group = book.group(number);
    // An unknown number returns a message before any file is written.
    if (!group)
        return QStringLiteral("グループ %1 がありません").arg(number);
    const QStringList names = book.entryNames(number);
    HandOverFile::Contents contents;
    contents.source = group->handOrder ? HandOverFile::BatchSource::GroupInListOrder : HandOverFile::BatchSource::GroupInFolderOrder;
    contents.group = QString::number(number);
    if (!names.isEmpty()) {
        QString ignored;
        // The read error is discarded. A damaged first entry still hands the group over, with an
        // empty record as the address to show first.
        contents.record = AddressBook::readEntry(book.groupFolder(number) + QLatin1Char('/') + names.first(), &ignored).value_or(AddressRecord());
    }
    if (group->handOrder) {
        // The order list is written first. If it fails, the hand-over file is not written.
        if (auto failure = OrderList::write(book.dataFolder() + QLatin1Char('/') + OrderList::kFileName, names))
            return failure->message();
    }
    if (auto failure = HandOverFile::write(book.dataFolder() + QLatin1Char('/') + HandOverFile::kFileName, contents))
        return failure->message();
    return std::nullopt;
}

std::optional<QString> HandOver::writeOneAddress(const QString& dataFolder, int number, const AddressRecord& record)
{
    HandOverFile::Contents contents;
    contents.source = HandOverFile::BatchSource::OneAddress;
    contents.group = QString::number(number);
    contents.record = record;
    if (auto failure = HandOverFile::write(dataFolder + QLatin1Char('/') + HandOverFile::kFileName, contents))
        return failure->message();
    return std::nullopt;
}

QString HandOver::quenbyPath(const QString& programFolder)
{
    return programFolder + QStringLiteral("/quenby");
}

bool HandOver::startQuenby(const QString& programFolder)
{
    // startDetached returns without waiting for the child. It starts the program with only the
    // hand-off argument, using programFolder as the working directory.
    return QProcess::startDetached(quenbyPath(programFolder), {SuiteNames::kHandOffArgument}, programFolder);
}

}  // namespace quenby::pimbr
