#include "document/SenderFile.h"

#include "base/CommaEscape.h"
#include "base/TextFile.h"

namespace quenby {
namespace {

constexpr int kEmptyLines = 5;

}  // namespace

QString SenderFile::fileName(int direction)
{
    Q_ASSERT(direction == 0 || direction == 1);
    return QStringLiteral("quenS%1.ini").arg(direction);
}

QString SenderFile::path(const QString& dataFolder, int direction)
{
    return dataFolder + QLatin1Char('/') + fileName(direction);
}

QStringList SenderFile::lines(const SenderLines& sender)
{
    QStringList out;
    for (const QString& text : sender) {
        // A carriage return inside a text would split it into two lines of the file.
        out << MarkedLine(QString(text).remove(QLatin1Char('\r')));
    }
    for (int i = 0; i < kEmptyLines; ++i)
        out << QString();
    return out;
}

std::optional<SenderFile::SenderLines> SenderFile::read(const QString& path)
{
    SenderLines sender;
    const TextFileRead file = ReadTextFile(path, EscapedText::Unescape, qsizetype(sender.size()));
    if (!file.exists || !file.error.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < file.lines.size(); ++i)
        sender[i] = UnmarkedLine(file.lines[i]);
    return sender;
}

std::optional<Error> SenderFile::write(const QString& path, const SenderLines& sender)
{
    // Characters that code page 932 lacks are written as "&#xHEX;" and come back on reading.
    if (auto error = WriteTextFile(path, lines(sender), Unmappable::Escape))
        return Error{Error::What::SaveSender, path, *error};
    return std::nullopt;
}

}  // namespace quenby
