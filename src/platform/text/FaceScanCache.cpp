/*
 * Keeps the face scan cache file, which holds one tab-separated line per font face. parse checks
 * each line's fields with NumberOf and FlagOf and files valid entries by face index and path. find
 * returns an entry's traits only while the font's size and modification time still match. bytes
 * writes the same fields back in sorted order, so parse reads them again. A failed read gives an
 * empty cache, and write creates the folder before writing.
 */
#include "platform/text/FaceScanCache.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <algorithm>

#include "base/RegularFile.h"
#include "base/WholeFile.h"

namespace quenby {

namespace {

std::optional<qint64> NumberOf(const QByteArray& field)
{
    // Plain decimal digits only: a sign, blanks or a hexadecimal form are no number written here.
    if (field.isEmpty() || field.size() > 19 || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // The 19-digit cap still lets through fields above 9223372036854775807; toLongLong reports
    // those through ok, and the line is dropped.
    bool ok = false;
    const qint64 value = field.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<bool> FlagOf(const QByteArray& field)
{
    // Only exact "1" or "0" count; " 1" or "true" makes the whole line be skipped.
    if (field == "1")
        return true;
    if (field == "0")
        return false;
    return std::nullopt;
}

}  // namespace

QString FaceScanCache::defaultPath()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, as the XDG base directory rules ask.
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(cache) + QStringLiteral("/quenby/faces.txt");
}

QByteArray FaceScanCache::keyOf(const QByteArray& path, unsigned index)
{
    // Index 2 of "/a.ttc" gives "2\t/a.ttc"; the digits end at the tab, so two different pairs
    // never share a key.
    return QByteArray::number(index) + '\t' + path;
}

FaceScanCache FaceScanCache::parse(const QByteArray& bytes)
{
    FaceScanCache cache;
    // The final newline leaves an empty last piece, which the field count passes over.
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 6)
            continue;
        const auto size = NumberOf(fields[0]);
        const auto modified = NumberOf(fields[1]);
        const auto index = NumberOf(fields[2]);
        const auto japanese = FlagOf(fields[3]);
        const auto vertical = FlagOf(fields[4]);
        const QByteArray& path = fields[5];
        if (!size || !modified || !index || *index > 0xFFFF || !japanese || !vertical || !path.startsWith('/'))
            continue;
        // A later line with the same path and index replaces the earlier one.
        cache.insert({path, unsigned(*index), *size, *modified}, {*japanese, *vertical});
    }
    return cache;
}

FaceScanCache FaceScanCache::read(const QString& path)
{
    const WholeFileRead file = ReadWholeFile(path, kMaxFileBytes);
    if (!file.error.isEmpty())
        return {};
    return parse(file.bytes);
}

std::optional<FaceScanCache::Traits> FaceScanCache::find(const FontFile& font) const
{
    const auto found = m_entries.constFind(keyOf(font.path, font.index));
    // A changed size or time gives nothing, so the caller scans the font again.
    if (found == m_entries.constEnd() || found->font.size != font.size || found->font.modifiedNs != font.modifiedNs)
        return std::nullopt;
    return found->traits;
}

void FaceScanCache::insert(const FontFile& font, Traits traits)
{
    // A path with a line break or a tab could not be read back as one line.
    if (font.path.contains('\n') || font.path.contains('\t'))
        return;
    m_entries.insert(keyOf(font.path, font.index), Entry{font, traits});
}

QByteArray FaceScanCache::bytes() const
{
    QList<QByteArray> lines;
    lines.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        lines.append(QByteArray::number(entry.font.size) + '\t' + QByteArray::number(entry.font.modifiedNs) + '\t'
                     + QByteArray::number(entry.font.index) + '\t' + (entry.traits.japanese ? "1" : "0") + '\t'
                     + (entry.traits.vertical ? "1" : "0") + '\t' + entry.font.path + '\n');
    }
    // The same fonts give the same file, whatever order the hash keeps.
    std::sort(lines.begin(), lines.end());
    // Each line already ends in '\n', so no separator is added.
    return lines.join();
}

std::optional<QString> FaceScanCache::write(const QString& path) const
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder of %1").arg(path);
    return WriteWholeFile(path, bytes());
}

}  // namespace quenby
