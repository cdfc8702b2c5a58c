#include "senders/SenderLibraryFile.h"

#include "base/TextFile.h"

namespace quenby {
namespace {

constexpr int kLinesBefore = 2;
constexpr int kLinesAfter = 5;

}  // namespace

QStringList SenderLibraryFile::lines(const SenderLines& sender)
{
    QStringList out;
    for (int i = 0; i < kLinesBefore; ++i)
        out << QString();
    for (const QString& text : sender) {
        // A carriage return inside a text would split it into two lines of the file.
        out << QString(text).remove(QLatin1Char('\r'));
    }
    for (int i = 0; i < kLinesAfter; ++i)
        out << QString();
    return out;
}

SenderLibraryFile::Read SenderLibraryFile::read(const QString& path)
{
    Read result;
    const qsizetype wanted = kLinesBefore + qsizetype(SenderLines().size());
    const TextFileRead file = ReadTextFile(path, EscapedText::Unescape, wanted);
    result.exists = file.exists;
    if (!file.exists)
        return result;
    if (!file.error.isEmpty()) {
        result.error = Error{Error::What::ReadSender, path, file.error};
        return result;
    }
    SenderLines sender;
    for (qsizetype i = kLinesBefore; i < file.lines.size(); ++i)
        sender[size_t(i - kLinesBefore)] = file.lines[i];
    result.sender = sender;
    return result;
}

std::optional<Error> SenderLibraryFile::write(const QString& path, const SenderLines& sender)
{
    // Only this program reads the library, so characters that code page 932 lacks are written
    // as "&#xHEX;" and come back on reading.
    if (auto error = WriteTextFile(path, lines(sender), Unmappable::Escape))
        return Error{Error::What::SaveSender, path, *error};
    return std::nullopt;
}

}  // namespace quenby
