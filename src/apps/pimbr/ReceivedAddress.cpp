/*
 * Reads the send file in the data folder: it must exist, start with the "[SendData]" line, and
 * hold one AddressRecord. On any failure it returns nothing and writes a message.
 */
#include "apps/pimbr/ReceivedAddress.h"

#include "base/TextFile.h"
#include "suite/SendFile.h"

namespace quenby::pimbr {

QString ReceivedAddress::path(const QString& dataFolder)
{
    return dataFolder + QLatin1Char('/') + SendFile::kFileName;
}

std::optional<AddressRecord> ReceivedAddress::read(const QString& dataFolder, QString* error)
{
    const QString file = path(dataFolder);
    TextFileReader reader(file);
    // error is written without a check, so callers must pass a non-null pointer.
    if (!reader.exists()) {
        *error = QStringLiteral("「%1」がありません").arg(file);
        return std::nullopt;
    }
    // An empty file reads as an empty line and fails the marker test. A reader error changes which
    // message is given.
    if (reader.readLine().value_or(QString()) != QLatin1String("[SendData]")) {
        *error = reader.error().isEmpty() ? QStringLiteral("「%1」の 1 行目が [SendData] ではありません").arg(file)
                                          : QStringLiteral("「%1」を読み込めません（%2）").arg(file, reader.error());
        return std::nullopt;
    }
    AddressRecord record = AddressRecord::read(reader);
    if (!reader.error().isEmpty()) {
        *error = QStringLiteral("「%1」を読み込めません（%2）").arg(file, reader.error());
        return std::nullopt;
    }
    return record;
}

}  // namespace quenby::pimbr
