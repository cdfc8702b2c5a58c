#include "suite/HandOverFile.h"

#include <QSet>
#include <algorithm>

#include "base/Numbers.h"
#include "base/TextFile.h"

namespace quenby {

namespace {

HandOverFile::BatchSource BatchSourceOf(const QString& line)
{
    // Only 0, 1 and 2 name a source; any other value gives Unknown.
    switch (IntegerOfText(line)) {
    case 0: return HandOverFile::BatchSource::OneAddress;
    case 1: return HandOverFile::BatchSource::GroupInFolderOrder;
    case 2: return HandOverFile::BatchSource::GroupInListOrder;
    default: return HandOverFile::BatchSource::Unknown;
    }
}

std::optional<Error> WriteForTheSuite(const QString& path, const QStringList& lines)
{
    // The address book reads these files with the plain conversion: characters CP932 cannot
    // hold are written as it writes them.
    if (const auto reason = WriteTextFile(path, lines, Unmappable::Question))
        return Error{Error::What::WriteFile, path, *reason};
    return std::nullopt;
}

}  // namespace

std::optional<HandOverFile::Contents> HandOverFile::read(const QString& path)
{
    TextFileReader reader(path);
    if (!reader.exists())
        return std::nullopt;
    Contents contents;
    contents.source = BatchSourceOf(reader.readLine().value_or(QString()));
    // The group is normalised here so that groupFolder can append the text to its path as it
    // stands.
    contents.group = NumberText(NumericValue(reader.readLine().value_or(QString())));
    contents.record = AddressRecord::read(reader);
    if (!reader.error().isEmpty())
        return std::nullopt;
    return contents;
}

QStringList HandOverFile::lines(const Contents& contents)
{
    // Unknown has no number of its own (its value would be 3), so it must not be written.
    Q_ASSERT(contents.source != BatchSource::Unknown);
    return QStringList{QString::number(int(contents.source)), contents.group} + contents.record.lines();
}

std::optional<Error> HandOverFile::write(const QString& path, const Contents& contents)
{
    return WriteForTheSuite(path, lines(contents));
}

QString HandOverFile::groupFolder(const QString& suiteRoot, const QString& group)
{
    return suiteRoot + QStringLiteral("Pimb_Data/Gro") + group;
}

std::optional<QStringList> OrderList::read(const QString& path, qsizetype count)
{
    TextFileRead file = ReadTextFile(path, EscapedText::Keep, std::max<qsizetype>(count, 0));
    if (!file.exists || !file.error.isEmpty())
        return std::nullopt;
    return file.lines;
}

QStringList OrderList::completed(const QStringList& names, const QStringList& entries)
{
    // A list at least as long as the entries is kept as it is, even with names not among them.
    // Example: names b, a with entries a, b, c give b, a, c.
    if (names.size() >= entries.size())
        return names;
    const QSet<QString> named(names.begin(), names.end());
    QStringList order = names;
    for (const QString& entry : entries) {
        if (!named.contains(entry))
            order.append(entry);
    }
    return order;
}

std::optional<Error> OrderList::write(const QString& path, const QStringList& names)
{
    return WriteForTheSuite(path, names);
}

}  // namespace quenby
