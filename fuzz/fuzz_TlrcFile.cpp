// Feeds arbitrary bytes to the reader of "tlrC.sys", the postal-code search's answer, through a
// file as Shift+F9 reads it. An answer is taken exactly when the file holds two lines or more,
// and neither of its values keeps a line end.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "suite/TlrcFile.h"

namespace {

// Lines end at CR LF or a lone CR; text after the last end is a line of its own.
int LineCount(const QByteArray& bytes)
{
    int lines = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r')
            continue;
        ++lines;
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines + (start < bytes.size() ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString path = quenby::TlrcFile::path(dir.path());
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    const auto answer = quenby::TlrcFile::read(path);
    if (answer.has_value() != (LineCount(bytes) >= 2))
        std::abort();
    if (answer && (answer->postalCode.contains(QLatin1Char('\r')) || answer->address.contains(QLatin1Char('\r'))))
        std::abort();
    return 0;
}
