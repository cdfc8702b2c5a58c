#include "companions/SendFile.h"

#include "base/CommaEscape.h"
#include "base/TextFile.h"
#include "document/AddressDocument.h"

namespace quenby {

namespace {
// An address record holds 22 values; this program fills the six address lines.
constexpr int kRecordValues = 22;
constexpr int kAddressLines = 6;
}  // namespace

QStringList SendFile::lines(const AddressDocument& document)
{
    QStringList lines{QStringLiteral("[SendData]")};
    for (int i = 0; i < kAddressLines; ++i)
        lines.append(CommaEscaped(document.Text1(i)));
    for (int i = kAddressLines; i < kRecordValues; ++i)
        lines.append(QString());
    lines.append(QStringLiteral("[TextEnd]"));
    for (int i = 0; i < 2; ++i) {
        const QString& honorific = document.ComboKeisyou(i);
        lines.append(honorific.isEmpty() ? QStringLiteral("-") : honorific);
    }
    return lines;
}

std::optional<Error> SendFile::write(const AddressDocument& document)
{
    const QString path = document.DataFolder() + QLatin1Char('/') + kFileName;
    // The address book reads it: characters CP932 cannot hold are written as its own conversion
    // writes them.
    if (const auto reason = WriteTextFile(path, lines(document), Unmappable::Question))
        return Error{Error::What::WriteFile, path, *reason};
    return std::nullopt;
}

}  // namespace quenby
