#pragma once

#include <QFile>
#include <QString>
#include <optional>

namespace quenby {

// The file a print document is written to page by page, so that a group of thousands of
// entries takes no more memory than one of a few: a temporary file in $TMPDIR (the system's
// temporary folder when unset) that has no name from the start, so nothing is left behind,
// whether the job is ended, dropped or the program is killed.
class PdfSpool {
public:
    PdfSpool();
    ~PdfSpool();
    PdfSpool(const PdfSpool&) = delete;
    PdfSpool& operator=(const PdfSpool&) = delete;

    // Appends bytes; false once anything failed, and error() says why. Later writes do nothing.
    // The bytes reach the file in blocks of kBlockBytes: a PDF surface hands them over a few
    // at a time.
    bool write(const char* data, qsizetype size);
    // Writes what waits in the block. False once anything failed.
    bool flush();
    // The reason of the first failure, the system's words ("No space left on device"), or nothing.
    const std::optional<QString>& error() const { return m_error; }
    // The bytes in the file.
    qint64 size() const { return m_size; }

    // Everything written, read from its start.
    QIODevice& reader();

    static constexpr qsizetype kBlockBytes = 64 * 1024;

private:
    bool writeOut(const char* data, qsizetype size);
    void fail(int errorNumber);

    int m_fd = -1;
    qint64 m_size = 0;
    QByteArray m_block;
    std::optional<QString> m_error;
    QFile m_reader;
};

}  // namespace quenby
