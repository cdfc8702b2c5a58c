#pragma once

#include <QByteArray>
#include <QString>

namespace quenby {

// A file of the data folder opened for reading, only when it is a regular file. Anything else
// in its place is refused without reading a byte: a link to a device such as /dev/zero would be
// read until memory runs out, and a FIFO would block the opening until some other program
// writes to it. The open never blocks, and the kind is checked on the opened file itself, so
// nothing can be swapped in between the check and the reading.
class RegularFile {
public:
    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // False: no such file (not an error anywhere in this program).
    bool exists() const { return m_exists; }
    // Set when something is there that cannot be read, such as a folder or a device.
    const QString& error() const { return m_error; }
    bool isOpen() const { return m_fd >= 0; }
    // The size the file system gives: right for most files, 0 for those of /proc, and a file
    // may grow while it is read; a hint, never a limit.
    qint64 sizeHint() const { return m_sizeHint; }

    // Up to size bytes from where the last read ended: the count read, 0 at the end of the
    // file, or -1 after an error (then error() says why).
    qsizetype read(char* data, qsizetype size);

private:
    void fail(const QString& reason);

    QString m_path;
    int m_fd = -1;
    qint64 m_sizeHint = 0;
    bool m_exists = false;
    QString m_error;
};

struct WholeFileRead {
    bool exists = false;  // false: no such file
    QString error;        // set when the file exists but was not read, or is larger than allowed
    QByteArray bytes;
};

// The whole of a regular file of at most maxBytes. The limit holds for what is actually read:
// the size the file system reports is not trusted (a file of /proc reports 0, and a file may
// grow while it is read).
WholeFileRead ReadWholeFile(const QString& path, qsizetype maxBytes);

}  // namespace quenby
