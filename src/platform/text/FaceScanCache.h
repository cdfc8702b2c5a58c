#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace quenby {

// What the face scan found out about each font file, kept between runs: opening every CJK font
// and shaping its probes takes tens of milliseconds at each start, while the fonts change once
// in months. A font's entry holds only while its file keeps its size and modification time, so
// a font updated, replaced or removed is scanned again.
//
// The file is one line per font, tab-separated: size, modification time in nanoseconds, face
// index, "1" or "0" for Japanese forms, "1" or "0" for vertical forms, the file's path. A line
// that does not read so is passed over, and a file that cannot be read is an empty cache.
class FaceScanCache {
public:
    struct Traits {
        bool japanese = false;
        bool vertical = false;
        bool operator==(const Traits&) const = default;
    };
    // A font file as it stands on the disk now.
    struct FontFile {
        QByteArray path;
        unsigned index = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
    };

    static constexpr qsizetype kMaxFileBytes = 4 * 1024 * 1024;

    // "$XDG_CACHE_HOME/quenby/faces.txt", or under "~/.cache" without it.
    static QString defaultPath();

    // The entries of a file's bytes.
    static FaceScanCache parse(const QByteArray& bytes);
    // The cache at path; empty when it is missing or cannot be read.
    static FaceScanCache read(const QString& path);

    std::optional<Traits> find(const FontFile& font) const;
    void insert(const FontFile& font, Traits traits);
    qsizetype size() const { return m_entries.size(); }

    QByteArray bytes() const;
    // Written whole (temporary file, then rename) with its folder; the reason of a failure, or
    // nothing. A cache that cannot be written only costs the next start its scan.
    std::optional<QString> write(const QString& path) const;

private:
    struct Entry {
        FontFile font;
        Traits traits;
    };
    static QByteArray keyOf(const QByteArray& path, unsigned index);

    QHash<QByteArray, Entry> m_entries;  // by path and face index
};

}  // namespace quenby
