#include "print/PrinterSettingsFile.h"

#include <QFileInfo>

#include "base/CommaEscape.h"
#include "base/TextFile.h"

namespace quenby {

namespace {

constexpr qsizetype kValueLines = 2;

// A carriage return inside a value would end its line and move the next value to another line.
// A lone line feed stays inside its line when read, so it is kept: dropping it could join the
// text around it into the comma escape ("#$" + "%&"), which would read back as a comma.
QString OneLine(const QString& text)
{
    return QString(text).remove(QLatin1Char('\r'));
}

QString ValueOf(const QString& line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    return CommaUnescaped(comma < 0 ? line : line.left(comma));
}

}  // namespace

QString PrinterSettingsFile::path(const QString& dataFolder, const QString& programName)
{
    return dataFolder + QStringLiteral("/zrprt") + QFileInfo(programName).completeBaseName();
}

QStringList PrinterSettingsFile::lines(const PrinterSettings& settings)
{
    return {OneLine(CommaEscaped(settings.printer)), OneLine(CommaEscaped(settings.paperSetting)), QString(),
            QString(), QString()};
}

PrinterSettings PrinterSettingsFile::parse(const QStringList& lines)
{
    return {ValueOf(lines.value(0)), ValueOf(lines.value(1))};
}

std::optional<PrinterSettings> PrinterSettingsFile::read(const QString& path)
{
    // Names the printer system gives may hold characters CP932 has no place for; this file is
    // the program's own, so they are kept as "&#x...;" and turned back here.
    const TextFileRead file = ReadTextFile(path, EscapedText::Unescape, kValueLines);
    if (!file.exists || !file.error.isEmpty())
        return std::nullopt;
    return parse(file.lines);
}

std::optional<QString> PrinterSettingsFile::write(const QString& path, const PrinterSettings& settings)
{
    return WriteTextFile(path, lines(settings), Unmappable::Escape);
}

}  // namespace quenby
