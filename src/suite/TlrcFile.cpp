/*
 * Reads and writes the postal-code search's two-line answer; answerIn adds to read the checks for
 * an empty folder and an empty code.
 */
#include "suite/TlrcFile.h"

#include "base/TextFile.h"

namespace quenby {

std::optional<TlrcFile::Contents> TlrcFile::read(const QString& path)
{
    const TextFileRead file = ReadTextFile(path, EscapedText::Keep, 2);
    if (!file.exists || !file.error.isEmpty() || file.lines.size() < 2)
        return std::nullopt;
    return Contents{file.lines.at(0), file.lines.at(1)};
}

std::optional<TlrcFile::Contents> TlrcFile::answerIn(const QString& dataFolder)
{
    // An empty folder would make the path "/tlrC.sys" at the root.
    if (dataFolder.isEmpty())
        return std::nullopt;
    auto answer = read(path(dataFolder));
    // A missing answer and an empty code both give nothing.
    if (!answer || answer->postalCode.isEmpty())
        return std::nullopt;
    return answer;
}

std::optional<Error> TlrcFile::write(const QString& dataFolder, const Contents& contents)
{
    const QString file = path(dataFolder);
    if (const auto reason = WriteTextFile(file, {contents.postalCode, contents.address}, Unmappable::Question))
        return Error{Error::What::WriteFile, file, *reason};
    return std::nullopt;
}

}  // namespace quenby
