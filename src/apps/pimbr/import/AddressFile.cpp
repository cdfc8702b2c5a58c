#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/ImportText.h"

#include <QFileInfo>

#include "base/RegularFile.h"

namespace quenby::pimbr {

namespace {

// Far above any address list people keep (10,000 addresses are about 2 MB), low enough that a
// wrong file chosen by mistake does not fill the memory.
constexpr qsizetype kMaxFileBytes = 64 * 1024 * 1024;

bool LooksLikeVCard(const QString& path, const QByteArray& bytes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard"))
        return true;
    QByteArray start = bytes.left(64);
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    return start.trimmed().toUpper().startsWith("BEGIN:VCARD");
}

}  // namespace

TableRead readAddressFile(const QString& path)
{
    const WholeFileRead file = ReadWholeFile(path, kMaxFileBytes);
    if (!file.exists || !file.error.isEmpty()) {
        TableRead read;
        const QString name = QFileInfo(path).fileName();
        read.error = !file.exists ? QStringLiteral("%1 が見つかりません。").arg(name)
                                  : QStringLiteral("%1 を読めません: %2").arg(name, file.error);
        return read;
    }
    return LooksLikeVCard(path, file.bytes) ? readVCards(file.bytes, path) : readCsv(file.bytes, path);
}

}  // namespace quenby::pimbr
