// Feeds arbitrary bytes to the printer settings file reader through a file, as the dialog reads
// it. Whatever is read must be written and read back unchanged: a name read from a damaged file
// is saved at the next close, and a choice that changed on the way would be lost.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "print/PrinterSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString path = dir.filePath(QStringLiteral("zrprtquenby"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const auto settings = quenby::PrinterSettingsFile::read(path);
    if (!settings)
        std::abort();  // the file exists, so it must be read

    // A value read never holds a carriage return (it ends a line), so it is written unchanged.
    const quenby::PrinterSettings expected = *settings;
    const QString again = dir.filePath(QStringLiteral("again"));
    if (quenby::PrinterSettingsFile::write(again, *settings))
        std::abort();
    const auto reread = quenby::PrinterSettingsFile::read(again);
    if (!reread || reread->printer != expected.printer || reread->paperSetting != expected.paperSetting)
        std::abort();
    return 0;
}
