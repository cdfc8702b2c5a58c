#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quenby {

// Puts a file in place whole or not at all. The bytes go to a temporary file beside the path,
// written with every return of write() checked, synced to the disk and closed; only then is it
// renamed over the old file (and the folder synced). On any failure the temporary file is
// removed and the old file stays as it was. Unlike QSaveFile, which buffers small files and
// renames even when their last bytes failed to reach a full disk, nothing is replaced by a
// cut-off file.
//
// Errors are the system's reason (strerror's text, "No space left on device"), for the caller
// to show with the file's name.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path);
    ~WholeFileWriter();  // a writer never committed removes its temporary file
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Creates the temporary file. Returns the reason it cannot, or nothing.
    [[nodiscard]] std::optional<QString> open();
    // Appends bytes; false once anything failed, and error() says why. Later writes do nothing.
    bool write(const char* data, qsizetype size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Syncs, closes and renames the temporary file over the path. Returns the reason of the
    // first failure since open(), or nothing when the new file is in place.
    [[nodiscard]] std::optional<QString> commit();

    // For many files put in place together (thousands of a group's entries), where a sync of
    // each would take seconds: close each writer unsynced, sync their file system once
    // (SyncFileSystem), then commit each, which for a writer closed so only renames (the caller
    // syncs the folder once at the end, SyncFolder). Nothing is renamed before its bytes are on
    // the disk, so a crash leaves whole files or temporary ones, as with commit() alone.
    [[nodiscard]] std::optional<QString> closeUnsynced();
    // Drops the temporary file and leaves the old file.
    void cancel();

    const QString& path() const { return m_path; }
    const std::optional<QString>& error() const { return m_error; }

private:
    void fail(const QString& reason);
    void removeTemporary();

    QString m_path;
    QByteArray m_target;     // the file to replace, symbolic links followed
    QByteArray m_temporary;  // empty when there is none
    int m_fd = -1;
    bool m_closedUnsynced = false;
    std::optional<QString> m_error;
};

// Writes the whole file through a WholeFileWriter. Returns the reason of a failure, or nothing.
[[nodiscard]] std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

// Syncs the file system that holds the folder (syncfs): every file written there so far is on
// the disk. The reason of a failure (a write that was lost), or nothing.
[[nodiscard]] std::optional<QString> SyncFileSystem(const QString& folder);
// Syncs a folder's entries, so that names renamed into it are on the disk.
void SyncFolder(const QString& folder);

// Whether a file name is one a WholeFileWriter gives its temporary file: "." + the file's name
// + "." + 1 to 7 digits and lower-case letters + ".tmp" (".quen.ini.1x9f3k.tmp").
bool IsWholeFileTemporaryName(const QString& name);

// Removes the temporary files that writers killed halfway left in a folder: regular files of
// the name above, untouched for minAge seconds (a save takes far less, so one that another
// running program is writing stays). Symbolic links and folders are left alone, as is anything
// in a subfolder. Returns how many were removed.
int RemoveStaleWholeFileTemporaries(const QString& folder, int minAgeSeconds = 60);

// A file-size limit (ulimit -f) kills a process with SIGXFSZ at the first write past it, before
// the writer can keep the old file and say why. Ignored, the write fails with EFBIG instead and
// takes the path of every other failed write. Called at the start of a program; every
// WholeFileWriter calls it too, since its promise rests on it.
void IgnoreFileSizeSignal();

}  // namespace quenby
