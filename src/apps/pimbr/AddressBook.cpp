/*
 * Keeps the address book on disk: a folder per group named "Gro" and its number, a list file of
 * group names, an optional hand-order file per group, and one file per entry. Each entry file is
 * named with the entry mark and a serial. m_groups mirrors the list file; each change to it is
 * saved at once and taken back in memory when saving fails. open must run first, since it makes
 * the folders and fills m_groups. addEntries writes a batch through temporary files and one sync
 * before renaming them into place.
 */
#include "apps/pimbr/AddressBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

#include "base/TextFile.h"
#include "base/WholeFile.h"
#include "suite/SuiteNames.h"

namespace quenby::pimbr {

namespace {

QString writeError(const QString& path, const QString& reason)
{
    return QStringLiteral("「%1」を書き込めません（%2）").arg(path, reason);
}

// There are three outcomes: a missing file sets exists to false and leaves error alone, a folder
// or a file that cannot be opened sets error, and otherwise the bytes are returned.
QByteArray readSmallFile(const QString& path, bool* exists, QString* error)
{
    QFile file(path);
    *exists = file.exists();
    if (!*exists)
        return {};
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("「%1」を読み込めません").arg(path);
        return {};
    }
    return file.readAll();
}

// The serial of an entry file name the address book gave ("■000012" is 12); 0 for others.
int serialOf(const QString& name)
{
    int serial = 0;
    // At most nine ASCII digits after the mark are read, which keeps the value under int's limit;
    // a fullwidth digit stops the reading like any other character.
    for (qsizetype i = 1; i < name.size() && i <= 9 && name[i].isDigit() && name[i].unicode() < 128; ++i)
        serial = serial * 10 + (name[i].unicode() - '0');
    return serial;
}

}  // namespace

AddressBook::AddressBook(QString suiteRoot, QString dataFolder)
    : m_suiteRoot(std::move(suiteRoot)), m_dataFolder(std::move(dataFolder))
{
}

QString AddressBook::root() const
{
    return m_suiteRoot + kDataFolderName;
}

QString AddressBook::groupFolder(int number) const
{
    return root() + QStringLiteral("/Gro") + QString::number(number);
}

QString AddressBook::orderFilePath(int number) const
{
    return root() + QStringLiteral("/pimbrOrder") + QString::number(number) + QStringLiteral(".txt");
}

// The pointer into m_groups holds only until the list changes.
const Group* AddressBook::group(int number) const
{
    for (const Group& g : m_groups) {
        if (g.number == number)
            return &g;
    }
    return nullptr;
}

bool AddressBook::isEntryName(const QString& name)
{
    // A name that is the mark alone, or holds a slash or a NUL, is refused, so it can be joined to
    // a group folder with no slash of its own.
    return name.startsWith(kEntryMark) && name.size() > 1 && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

std::optional<QString> AddressBook::makeFolder(const QString& path)
{
    // A folder already there counts as made, and mkpath also makes missing parents.
    if (QFileInfo(path).isDir() || QDir().mkpath(path))
        return std::nullopt;
    return QStringLiteral("フォルダ「%1」を作成できません").arg(path);
}

QStringList AddressBook::open()
{
    QStringList problems;
    for (const QString& folder : {root(), root() + QLatin1Char('/') + kVerticalSenders, root() + QLatin1Char('/') + kHorizontalSenders}) {
        if (auto problem = makeFolder(folder))
            problems << *problem;
    }
    const QString marker = m_dataFolder + QLatin1Char('/') + SuiteNames::versionMarker();
    // The version marker is written only when it is missing, never rewritten.
    if (!QFileInfo::exists(marker)) {
        if (auto reason = WriteWholeFile(marker, QByteArrayLiteral("[Pimbrel]\nversion=") + SuiteNames::kVersion.toLatin1() + '\n'))
            problems << writeError(marker, *reason);
    }

    const QString listPath = root() + QLatin1Char('/') + GroupFile::kFileName;
    bool exists = false;
    QString readProblem;
    const QByteArray bytes = readSmallFile(listPath, &exists, &readProblem);
    // The list is cleared first, so open can run again; a list file that cannot be read leaves
    // only the groups found as folders.
    m_groups.clear();
    if (!readProblem.isEmpty()) {
        problems << readProblem;
    } else if (exists) {
        GroupFile::Parsed parsed = GroupFile::parse(bytes, listPath);
        // Groups parsed before an error are kept, along with the error.
        m_groups = parsed.groups;
        if (parsed.error)
            problems << *parsed.error;
    }
    // Group folders the list does not know (made by hand, or a list that was lost) are shown
    // under a name of their number, so no address is hidden.
    const QStringList folders = QDir(root()).entryList({QStringLiteral("Gro*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders) {
        bool ok = false;
        // The number must give back the folder name exactly: "Gro12" is 12, while "Gro012",
        // "Gro+5" and "Gro0" are passed over.
        const int number = folder.mid(3).toInt(&ok);
        if (ok && number > 0 && number <= GroupFile::kLargestNumber && QStringLiteral("Gro") + QString::number(number) == folder && !group(number))
            m_groups.append(Group{number, QStringLiteral("グループ%1").arg(number), QFileInfo::exists(orderFilePath(number))});
    }
    // An import cut off by a crash leaves its temporary files, never half an entry.
    for (const Group& g : m_groups)
        RemoveStaleWholeFileTemporaries(groupFolder(g.number));
    return problems;
}

std::optional<QString> AddressBook::saveGroups()
{
    const QString path = root() + QLatin1Char('/') + GroupFile::kFileName;
    if (auto reason = WriteWholeFile(path, GroupFile::serialize(m_groups)))
        return writeError(path, *reason);
    return std::nullopt;
}

std::optional<int> AddressBook::addGroup(const QString& name, QString* error)
{
    // The new number is one past the largest listed number, then past any folder already on disk:
    // with groups 1 and 3 and a stray Gro4, the new group is 5.
    int number = 1;
    for (const Group& g : m_groups)
        number = std::max(number, g.number + 1);
    while (QFileInfo::exists(groupFolder(number)))
        ++number;
    if (number > GroupFile::kLargestNumber) {
        *error = QStringLiteral("これ以上グループを作成できません");
        return std::nullopt;
    }
    if (auto problem = makeFolder(groupFolder(number))) {
        *error = *problem;
        return std::nullopt;
    }
    m_groups.append(Group{number, name, false});
    // If the list cannot be saved, the group is taken out of memory and its new, still empty
    // folder is removed, so nothing half-made stays.
    if (auto problem = saveGroups()) {
        m_groups.removeLast();
        QDir().rmdir(groupFolder(number));
        *error = *problem;
        return std::nullopt;
    }
    return number;
}

std::optional<int> AddressBook::groupNamed(const QString& name, QString* error)
{
    // The first group with exactly this name is returned; a new group is made only when none has
    // it.
    for (const Group& g : m_groups) {
        if (g.name == name)
            return g.number;
    }
    return addGroup(name, error);
}

std::optional<QString> AddressBook::renameGroup(int number, const QString& name)
{
    for (Group& g : m_groups) {
        if (g.number == number) {
            const QString old = g.name;
            g.name = name;
            // The old name comes back when the list cannot be saved, so memory and file agree.
            if (auto problem = saveGroups()) {
                g.name = old;
                return problem;
            }
            return std::nullopt;
        }
    }
    return QStringLiteral("グループ %1 がありません").arg(number);
}

std::optional<QString> AddressBook::removeGroup(int number)
{
    // Entries go first; when one cannot be removed, the group, its order file and the list stay.
    if (auto problem = removeEntries(number, listFolder(number)))
        return problem;
    QFile::remove(orderFilePath(number));
    QDir().rmdir(groupFolder(number));  // what else is in it is the user's, and stays
    m_groups.removeIf([number](const Group& g) { return g.number == number; });
    return saveGroups();
}

QStringList AddressBook::listFolder(int number) const
{
    // Code-point order, as Quenby sorts a group's files: the same in every locale.
    QStringList names = QDir(groupFolder(number)).entryList({kEntryMark + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::NoSort);
    names.removeIf([](const QString& name) { return !isEntryName(name); });
    std::sort(names.begin(), names.end());
    return names;
}

QStringList AddressBook::entryNames(int number) const
{
    QStringList names = listFolder(number);
    const Group* g = group(number);
    // Folder order stands when the group has no hand order or its order file cannot be opened.
    if (!g || !g->handOrder)
        return names;
    QFile file(orderFilePath(number));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return names;
    return GroupFile::applyOrder(file.readAll(), names);
}

std::optional<AddressRecord> AddressBook::readEntry(const QString& path, QString* error)
{
    TextFileReader reader(path);
    if (!reader.exists()) {
        *error = QStringLiteral("「%1」がありません").arg(path);
        return std::nullopt;
    }
    AddressRecord record = AddressRecord::read(reader);
    if (reader.error().isEmpty())
        return record;
    // Count the lines that could be read, to say where the damage is.
    TextFileReader counter(path);
    int line = 1;
    while (counter.readLine())
        ++line;
    *error = QStringLiteral("「%1」の %2 行目を読み込めません（%3）").arg(path).arg(line).arg(reader.error());
    return std::nullopt;
}

AddressBook::Loaded AddressBook::loadEntries(int number) const
{
    Loaded loaded;
    const QString folder = groupFolder(number) + QLatin1Char('/');
    const QStringList names = entryNames(number);
    loaded.entries.reserve(names.size());
    // An unreadable entry is left out and its message added, so the rest still load.
    for (const QString& name : names) {
        QString problem;
        std::optional<AddressRecord> record = readEntry(folder + name, &problem);
        if (record)
            loaded.entries.append(Entry{name, std::move(*record)});
        else
            loaded.problems << problem;
    }
    return loaded;
}

int AddressBook::nextSerial(int number) const
{
    // The result is one past the highest serial in the folder: with 000003 and 000007 after the
    // mark the next is 8. Names without digits count as 0.
    int serial = 0;
    for (const QString& name : listFolder(number))
        serial = std::max(serial, serialOf(name));
    return serial + 1;
}

std::optional<QString> AddressBook::writeOrder(int number, const QStringList& names)
{
    if (auto reason = WriteWholeFile(orderFilePath(number), GroupFile::serializeOrder(names)))
        return writeError(orderFilePath(number), *reason);
    return std::nullopt;
}

std::optional<QStringList> AddressBook::addEntries(int number, const QList<AddressRecord>& records, QString* error)
{
    if (!group(number)) {
        *error = QStringLiteral("グループ %1 がありません").arg(number);
        return std::nullopt;
    }
    if (auto problem = makeFolder(groupFolder(number))) {
        *error = *problem;
        return std::nullopt;
    }
    const QString folder = groupFolder(number) + QLatin1Char('/');
    // The order is taken before writing, so the new names go after the existing hand order.
    const QStringList before = group(number)->handOrder ? entryNames(number) : QStringList();
    // Each file is written under its temporary name; one sync of the file system puts them all
    // on the disk (a sync each would take seconds for thousands), and only then are they renamed
    // into place. A writer not committed removes its temporary file.
    std::vector<std::unique_ptr<WholeFileWriter>> writers;
    writers.reserve(size_t(records.size()));
    QStringList names;
    int serial = nextSerial(number);
    for (const AddressRecord& record : records) {
        // Serial 8 becomes the mark followed by 000008; past 999999 the name simply grows longer.
        const QString name = kEntryMark + QString::number(serial++).rightJustified(6, QLatin1Char('0'));
        auto writer = std::make_unique<WholeFileWriter>(folder + name);
        std::optional<QString> reason = writer->open();
        if (!reason) {
            writer->write(TextFileBytes(record.lines(), Unmappable::Question));
            reason = writer->closeUnsynced();
        }
        // Returning here drops every writer, none of them committed yet, so no entry is added.
        if (reason) {
            *error = writeError(folder + name, *reason);
            return std::nullopt;
        }
        writers.push_back(std::move(writer));
        names << name;
    }
    if (auto reason = SyncFileSystem(groupFolder(number))) {
        *error = writeError(groupFolder(number), *reason);
        return std::nullopt;
    }
    QStringList written;
    // This removes only what has been renamed into place; writers not yet committed clean up their
    // own temporaries.
    auto undo = [&] {
        for (const QString& name : written)
            QFile::remove(folder + name);
    };
    for (size_t i = 0; i < writers.size(); ++i) {
        if (auto reason = writers[i]->commit()) {
            undo();
            *error = writeError(folder + names[qsizetype(i)], *reason);
            return std::nullopt;
        }
        written << names[qsizetype(i)];
    }
    // This makes the renames themselves lasting; its outcome is not checked.
    SyncFolder(groupFolder(number));
    if (group(number)->handOrder) {
        // The new names go at the end of the hand order; if the order cannot be written, the new
        // entries are removed again.
        if (auto problem = writeOrder(number, before + written)) {
            undo();
            *error = *problem;
            return std::nullopt;
        }
    }
    return written;
}

std::optional<QString> AddressBook::replaceEntry(int number, const QString& fileName, const AddressRecord& record)
{
    // This is the same name check that removal uses, so only an entry file's name is written over.
    if (!isEntryName(fileName))
        return QStringLiteral("「%1」は宛先ファイルの名前ではありません").arg(fileName);
    if (auto failure = record.writeFile(groupFolder(number) + QLatin1Char('/') + fileName))
        return failure->message();
    return std::nullopt;
}

// Names that are not entry names are skipped, and missing files count as removed. The first file
// that cannot be removed stops the loop, and the files removed before it stay removed.
std::optional<QString> AddressBook::removeEntries(int number, const QStringList& fileNames)
{
    for (const QString& name : fileNames) {
        if (!isEntryName(name))
            continue;
        const QString path = groupFolder(number) + QLatin1Char('/') + name;
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return QStringLiteral("「%1」を削除できません").arg(path);
    }
    return std::nullopt;
}

std::optional<QString> AddressBook::copyEntries(int from, const QStringList& fileNames, int to)
{
    QList<AddressRecord> records;
    for (const QString& name : fileNames) {
        QString problem;
        // All records are read before anything is written, so a bad name or an unreadable file
        // copies nothing. The copies get fresh serials in the target group.
        std::optional<AddressRecord> record = isEntryName(name) ? readEntry(groupFolder(from) + QLatin1Char('/') + name, &problem) : std::nullopt;
        if (!record)
            return problem.isEmpty() ? QStringLiteral("「%1」は宛先ファイルの名前ではありません").arg(name) : problem;
        records << *record;
    }
    QString error;
    if (!addEntries(to, records, &error))
        return error;
    return std::nullopt;
}

std::optional<QString> AddressBook::moveEntries(int from, const QStringList& fileNames, int to)
{
    if (from == to)
        return std::nullopt;
    if (auto problem = copyEntries(from, fileNames, to))
        return problem;
    // Removal runs only after the copy has succeeded; if removal fails, the entries are in both
    // groups.
    return removeEntries(from, fileNames);
}

std::optional<QString> AddressBook::setHandOrder(int number, const QStringList& fileNames)
{
    // The order file is written first. The group's flag is turned on and the list saved only when
    // the flag was off, and the flag goes back off if saving fails.
    if (auto problem = writeOrder(number, fileNames))
        return problem;
    for (Group& g : m_groups) {
        if (g.number == number && !g.handOrder) {
            g.handOrder = true;
            if (auto problem = saveGroups()) {
                g.handOrder = false;
                return problem;
            }
        }
    }
    return std::nullopt;
}

}  // namespace quenby::pimbr
