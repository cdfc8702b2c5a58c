#include "base/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include "base/WholeFile.h"

namespace quenby {

TextFileRead ReadTextFile(const QString& path, EscapedText escaped, qsizetype maxLines)
{
    TextFileRead result;
    const QFileInfo info(path);
    if (!info.exists())
        return result;
    result.exists = true;
    if (!info.isFile()) {
        result.error = QStringLiteral("\"%1\" はファイルではありません。").arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (maxLines >= 0 && result.lines.size() >= maxLines)
            return result;
        if (bytes[i] != '\r')
            continue;
        result.lines.append(DecodeCp932(bytes.mid(start, i - start), escaped));
        if (i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n && (maxLines < 0 || result.lines.size() < maxLines))
        result.lines.append(DecodeCp932(bytes.mid(start), escaped));
    return result;
}

std::optional<QString> WriteTextFile(const QString& path, const QStringList& lines, Unmappable unmappable)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += EncodeCp932(line, unmappable);
        bytes += "\r\n";
    }
    return WriteWholeFile(path, bytes);
}

}  // namespace quenby
