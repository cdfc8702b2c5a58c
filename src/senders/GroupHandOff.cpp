#include "senders/GroupHandOff.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "document/AddressDocument.h"
#include "platform/core/Prompter.h"
#include "suite/AddressRecord.h"
#include "suite/InstallPrompt.h"
#include "suite/SuiteNames.h"

namespace quenby {

namespace {

std::array<QString, 6> AddresseeOf(const AddressRecord& record)
{
    std::array<QString, 6> lines;
    std::copy_n(record.values.begin(), lines.size(), lines.begin());
    return lines;
}

QString InFolder(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

}  // namespace

GroupHandOff::GroupHandOff(AddressDocument& document, Prompter& prompter) : m_document(document), m_prompter(prompter) {}

bool GroupHandOff::isEntryName(const QString& name)
{
    return name.startsWith(kEntryMark) && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QStringList GroupHandOff::listEntries(const QString& folder)
{
    // Code-point order: the same on every machine and in every locale, so the address book
    // and this program agree on the group's order.
    // Names only, one at a time: a folder's whole list of file information would hold
    // megabytes for a group of ten thousand.
    QStringList names;
    QDirIterator entries(folder, {kEntryMark + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void GroupHandOff::forgetGroup()
{
    m_readAhead.reset();
    m_isGroup = false;
    m_source = BatchSource::OneAddress;
    m_groupFolder.clear();
    m_groupFolderExists = false;
    m_fileG.clear();
    m_listNarabi.clear();
    if (std::exchange(m_selected, -1) >= 0 && m_selectionChanged)
        m_selectionChanged();
}

std::optional<Error> GroupHandOff::readHandOver(const QString& dataFolder, const QString& suiteRoot)
{
    // The group as the folder holds it now: entries deleted or added in the address book since
    // an earlier hand-over are not carried over.
    forgetGroup();
    const QString path = InFolder(dataFolder, HandOverFile::kFileName);
    const std::optional<HandOverFile::Contents> contents = HandOverFile::read(path);
    if (!contents)
        return Error{Error::What::NoHandOverFile, path, QString()};

    // The addressee's block is printed from now on, whatever its tick said.
    if (m_document.blockTick(0) != Tick::Ticked)
        m_document.setCheckS(0, int(Tick::Ticked));
    m_document.loadAddressee(AddresseeOf(contents->record), contents->record.honorifics);

    // A number the address book never writes is taken as one address: walking an order list
    // that was never read would print empty pages.
    m_source = contents->source == BatchSource::Unknown ? BatchSource::OneAddress : contents->source;
    m_isGroup = m_source != BatchSource::OneAddress;
    m_groupFolder = HandOverFile::groupFolder(suiteRoot, contents->group);
    if (!m_isGroup)
        return std::nullopt;
    m_groupFolderExists = QFileInfo(m_groupFolder).isDir();
    m_fileG = listEntries(m_groupFolder);
    if (m_source == BatchSource::GroupInListOrder && !m_fileG.isEmpty()) {
        const QStringList listed =
            OrderList::read(InFolder(dataFolder, OrderList::kFileName), m_fileG.size()).value_or(QStringList());
        m_listNarabi = OrderList::completed(listed, m_fileG);
    }
    return std::nullopt;
}

GroupHandOff::TakeOver GroupHandOff::takeOver(const QString& dataFolder, const QString& suiteRoot, bool* openHomePage)
{
    if (!QFileInfo::exists(InFolder(dataFolder, SuiteNames::versionMarker()))) {
        const bool yes = AskInstallPrompt(m_prompter, InstallPrompt::Version);
        if (openHomePage)
            *openHomePage = yes;
        return TakeOver::EndProgram;
    }
    if (const auto error = readHandOver(dataFolder, suiteRoot)) {
        m_prompter.ask(AddressDocument::kCaption, error->message(), Prompter::Icon::Warning, Prompter::Buttons::Ok);
        return TakeOver::NoHandOverFile;
    }
    if (!m_isGroup)
        return TakeOver::OneAddress;
    if (size() > 0) {
        // An entry that cannot be read leaves the handed-over address shown, and says so.
        if (const auto error = select(0))
            m_prompter.ask(AddressDocument::kCaption, error->message(), Prompter::Icon::Warning, Prompter::Buttons::Ok);
    }
    return TakeOver::Group;
}

std::optional<Error> GroupHandOff::takeOverQuietly(const QString& dataFolder, const QString& suiteRoot)
{
    const QString marker = InFolder(dataFolder, SuiteNames::versionMarker());
    if (!QFileInfo::exists(marker))
        return Error{Error::What::NoVersionMarker, marker, QString()};
    if (auto error = readHandOver(dataFolder, suiteRoot))
        return error;
    if (!m_isGroup)
        return std::nullopt;
    if (!m_groupFolderExists)
        return Error{Error::What::NoGroup, m_groupFolder, QString()};
    if (size() == 0)
        return Error{Error::What::EmptyGroup, m_groupFolder, QString()};
    // A first entry that cannot be read is the print's to report, with the group's other
    // problems; the inputs keep the handed-over address meanwhile.
    static_cast<void>(select(0));
    return std::nullopt;
}

const QStringList& GroupHandOff::steppedList() const
{
    return m_source == BatchSource::GroupInFolderOrder ? m_fileG : m_listNarabi;
}

QString GroupHandOff::entryName(int position) const
{
    const QStringList& list = steppedList();
    return position >= 0 && position < list.size() ? list.at(position) : QString();
}

bool GroupHandOff::isGone(int position) const
{
    const QString name = entryName(position);
    return name.startsWith(kEntryMark) && !(isEntryName(name) && QFileInfo(InFolder(m_groupFolder, name)).isFile());
}

std::optional<Error> GroupHandOff::load(int position)
{
    const QString name = entryName(position);
    if (!name.startsWith(kEntryMark))
        return std::nullopt;
    const QString path = InFolder(m_groupFolder, name);
    // Only the group's own files: a name of the order list with a "/" in it, or one that has
    // gone since the folder was listed, is reported, and the inputs keep what they held, so a
    // card is never printed with another entry's address.
    std::optional<AddressRecord> record;
    if (isEntryName(name) && !(m_readAhead && m_readAhead->take(position, record)))
        record = AddressRecord::readFile(path);
    if (!record)
        return Error{Error::What::ReadEntry, path, QString()};
    m_document.loadAddressee(AddresseeOf(*record), record->honorifics);
    return std::nullopt;
}

GroupHandOff::ReadingAhead::ReadingAhead(GroupHandOff& group, int first, int last) : m_group(group)
{
    QStringList paths;
    for (int position = first; position <= last; ++position) {
        const QString name = group.entryName(position);
        paths.append(isEntryName(name) ? InFolder(group.m_groupFolder, name) : QString());
    }
    group.m_readAhead = std::make_unique<EntryReadAhead>(first, paths);
}

GroupHandOff::ReadingAhead::~ReadingAhead()
{
    m_group.m_readAhead.reset();
}

GroupHandOff::KeptSelection::KeptSelection(GroupHandOff& group)
    : m_group(group), m_selected(group.m_selected), m_honorifics{group.m_document.ComboKeisyou(0), group.m_document.ComboKeisyou(1)}
{
    for (int i = 0; i < int(m_addressee.size()); ++i)
        m_addressee[size_t(i)] = group.m_document.Text1(i);
}

GroupHandOff::KeptSelection::~KeptSelection()
{
    m_group.m_document.loadAddressee(m_addressee, m_honorifics);
    if (m_group.m_selected == m_selected)
        return;
    m_group.m_selected = m_selected;
    if (m_group.m_selectionChanged)
        m_group.m_selectionChanged();
}

std::optional<Error> GroupHandOff::select(int position)
{
    if (position < 0 || position >= steppedList().size() || position == m_selected)
        return std::nullopt;
    if (!entryName(position).startsWith(kEntryMark)) {
        // A place of the order list that names no entry prints an empty page; the preview
        // shows it empty too, rather than the entry before it under this position's number.
        m_document.loadAddressee({}, {AddressRecord::kDefaultHonorific, AddressRecord::kDefaultHonorific});
    } else if (auto error = load(position)) {
        return error;
    }
    m_selected = position;
    if (m_selectionChanged)
        m_selectionChanged();
    return std::nullopt;
}

std::optional<Error> GroupHandOff::previous()
{
    const int count = int(steppedList().size());
    if (count == 0)
        return std::nullopt;
    return select(m_selected <= 0 ? count - 1 : m_selected - 1);
}

std::optional<Error> GroupHandOff::next()
{
    const int count = int(steppedList().size());
    if (count == 0)
        return std::nullopt;
    return select(m_selected < 0 || m_selected >= count - 1 ? 0 : m_selected + 1);
}

QString GroupHandOff::counter() const
{
    if (m_selected < 0)
        return QString();
    return QStringLiteral("プレビュー：%1/%2").arg(m_selected + 1).arg(size());
}

}  // namespace quenby
