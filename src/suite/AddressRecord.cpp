/*
 * Reads and writes the address record's line layout. read takes values up to "[TextEnd]" and then
 * two honorifics, starting wherever the caller left the reader; lines gives the same layout for
 * writeFile. readFile drops the record on a read error. HonorificOf and lines map honorifics in
 * opposite directions, so an empty honorific is written as "-" and reads back as empty.
 */
#include "suite/AddressRecord.h"

#include "base/CommaEscape.h"
#include "base/TextFile.h"

namespace quenby {

namespace {

// Empty text, which is also what a missing line gives, becomes "様"; "-" becomes no honorific.
QString HonorificOf(const QString& line)
{
    if (line.isEmpty())
        return AddressRecord::kDefaultHonorific;
    if (line == AddressRecord::kNoHonorific)
        return QString();
    return line;
}

}  // namespace

AddressRecord AddressRecord::read(TextFileReader& reader)
{
    AddressRecord record;
    int value = 0;
    // The first six lines are values even if one reads "[TextEnd]"; a file that ends among them
    // returns with the default honorifics.
    for (; value < kAddresseeValues; ++value) {
        const auto line = reader.readLine();
        if (!line) {
            record.textEnd = false;
            return record;
        }
        record.values[size_t(value)] = CommaUnescaped(*line);
    }
    record.textEnd = false;
    while (const auto line = reader.readLine()) {
        if (*line == kTextEnd) {
            record.textEnd = true;
            break;
        }
        // Lines past the 22nd value are dropped, but reading goes on to find "[TextEnd]".
        if (value < kValues)
            record.values[size_t(value++)] = CommaUnescaped(*line);
    }
    if (!record.textEnd)
        return record;
    // A record that ends after "[TextEnd]", or after one honorific, gives "様" for the missing.
    for (QString& honorific : record.honorifics) {
        const auto line = reader.readLine();
        honorific = HonorificOf(line.value_or(QString()));
    }
    return record;
}

std::optional<AddressRecord> AddressRecord::readFile(const QString& path)
{
    TextFileReader reader(path);
    if (!reader.exists())
        return std::nullopt;
    AddressRecord record = read(reader);
    // An error anywhere in the reading discards the partial record.
    if (!reader.error().isEmpty())
        return std::nullopt;
    return record;
}

QStringList AddressRecord::lines() const
{
    QStringList lines;
    lines.reserve(kValues + 3);
    for (const QString& value : values)
        lines.append(CommaEscaped(value));
    lines.append(kTextEnd);
    for (const QString& honorific : honorifics)
        lines.append(honorific.isEmpty() ? kNoHonorific : honorific);
    return lines;
}

std::optional<Error> AddressRecord::writeFile(const QString& path) const
{
    // The address book reads it with the plain conversion: characters CP932 cannot hold are
    // written as it writes them.
    if (const auto reason = WriteTextFile(path, lines(), Unmappable::Question))
        return Error{Error::What::WriteFile, path, *reason};
    return std::nullopt;
}
}  // namespace quenby
