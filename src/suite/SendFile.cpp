#include "suite/SendFile.h"

#include "base/TextFile.h"

namespace quenby {

QStringList SendFile::lines(const AddressRecord& record)
{
    return QStringList{QStringLiteral("[SendData]")} + record.lines();
}

std::optional<Error> SendFile::write(const QString& dataFolder, const AddressRecord& record)
{
    const QString path = dataFolder + QLatin1Char('/') + kFileName;
    // The address book reads it: characters CP932 cannot hold are written as its own conversion
    // writes them.
    if (const auto reason = WriteTextFile(path, lines(record), Unmappable::Question))
        return Error{Error::What::WriteFile, path, *reason};
    return std::nullopt;
}

}  // namespace quenby
