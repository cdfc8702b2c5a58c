#include "print/PdfSpool.h"

#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "base/SystemError.h"
#include "base/WholeFile.h"

namespace quenby {

namespace {

// A file without a name in the folder: O_TMPFILE where the file system has it, otherwise a new
// file whose name is removed at once.
int OpenNamelessFile(const QByteArray& folder)
{
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    QByteArray name = folder + "/.quenby-print-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(name.constData());
    return fd;
}

}  // namespace

PdfSpool::PdfSpool()
{
    // A file-size limit then fails the write with EFBIG instead of killing the program.
    IgnoreFileSizeSignal();
    m_fd = OpenNamelessFile(QFile::encodeName(QDir::tempPath()));
    if (m_fd < 0)
        fail(errno);
    m_block.reserve(kBlockBytes);
}

PdfSpool::~PdfSpool()
{
    m_reader.close();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool PdfSpool::write(const char* data, qsizetype size)
{
    if (m_error)
        return false;
    if (m_block.size() + size > kBlockBytes && !flush())
        return false;
    if (size >= kBlockBytes)
        return writeOut(data, size);
    m_block.append(data, size);
    return true;
}

bool PdfSpool::flush()
{
    if (m_error)
        return false;
    const bool written = writeOut(m_block.constData(), m_block.size());
    m_block.resize(0);
    return written;
}

bool PdfSpool::writeOut(const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return false;
        }
        data += written;
        size -= written;
        m_size += written;
    }
    return true;
}

void PdfSpool::fail(int errorNumber)
{
    if (!m_error)
        m_error = SystemErrorText(errorNumber);
}

QIODevice& PdfSpool::reader()
{
    flush();
    if (!m_reader.isOpen() && m_fd >= 0)
        (void)m_reader.open(m_fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
    m_reader.seek(0);
    return m_reader;
}

}  // namespace quenby
