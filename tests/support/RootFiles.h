#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QList>

namespace quenby::test {

// What some files are at one moment: whether each exists, its bytes and when it was last
// written. A program that writes a file with an empty folder name puts it in the root, where a
// test cannot own it; comparing two snapshots tells whether anything wrote there meanwhile.
struct FileState {
    bool exists = false;
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState&) const = default;
};

inline QList<FileState> Snapshot(const QStringList& paths)
{
    QList<FileState> states;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        FileState state;
        state.exists = info.exists();
        if (state.exists) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                state.bytes = file.readAll();
            state.modified = info.lastModified();
        }
        states.append(state);
    }
    return states;
}

// Removes the files that a snapshot found missing and that exist now.
inline void RemoveNewFiles(const QStringList& paths, const QList<FileState>& before)
{
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!before[i].exists)
            QFile::remove(paths[i]);
    }
}

}  // namespace quenby::test
