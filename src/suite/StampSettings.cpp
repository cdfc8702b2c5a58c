/*
 * Converts StampSettings to and from the 22 lines of the stamp tool's file. lines puts each field
 * in its fixed place between filler lines. fromLines reads only the lines it knows, through take:
 * a field keeps its default when its line is absent, and complete is cleared when a present line
 * holds a value out of range. read loads at most kLineCount lines and passes them to fromLines.
 */
#include "suite/StampSettings.h"

#include <cmath>
#include <optional>

#include "base/Numbers.h"
#include "base/TextFile.h"

namespace quenby {

namespace {

// Line numbers count from 1, as in the header's layout; fromLines looks them up at number - 1.
constexpr int kFaceLine = 6;
constexpr int kLengthLine = 7;
constexpr int kDirectionLine = 8;
constexpr int kFrameLine = 15;
constexpr int kTextColourLine = 16;
constexpr int kBackgroundLine = 17;
constexpr int kFrameColourLine = 20;
constexpr int kTextLine = 21;
// Red, green and blue all at 255 under red + 256 * green + 65536 * blue.
constexpr quint32 kLargestColour = 0xFFFFFF;

QString Number(long long value)
{
    return QLatin1Char(' ') + QString::number(value) + QLatin1Char(' ');
}

// A whole number from first to last, blanks around it allowed; nothing otherwise.
std::optional<long long> WholeNumber(const QString& line, long long first, long long last)
{
    bool ok = false;
    // toLongLong fails on a fraction such as "1.5" and on empty text, so both are rejected.
    const long long value = line.trimmed().toLongLong(&ok);
    if (!ok || value < first || value > last)
        return std::nullopt;
    return value;
}

// "&%$# 請求書 &%$# 在中 &%$#" gives the lines 請求書 and 在中.
std::optional<QStringList> TextLines(const QString& line)
{
    const QString marked = line.trimmed();
    const QString& mark = StampSettings::kTextMark;
    if (marked.size() < 2 * mark.size() || !marked.startsWith(mark) || !marked.endsWith(mark))
        return std::nullopt;
    // Example: "&%$# A &%$# B &%$#" leaves " A &%$# B ", which splits into " A " and " B "; a
    // third piece rejects the line.
    const QStringList pieces = marked.mid(mark.size(), marked.size() - 2 * mark.size()).split(mark);
    if (pieces.size() > StampSettings::kMaxTextLines)
        return std::nullopt;
    QStringList lines;
    for (const QString& piece : pieces)
        lines.append(piece.trimmed());
    // Only text that is empty throughout is rejected; "&%$# A &%$#  &%$#" gives the line A and an
    // empty one.
    if (lines.join(QString()).isEmpty())
        return std::nullopt;
    return lines;
}

}  // namespace

QStringList StampSettings::lines() const
{
    QStringList lines{QString(), QString(), QString(), QString(), caller, face, NumberText(lengthMm),
                      Number(vertical ? 1 : 0)};
    for (int line = 9; line <= 14; ++line)
        lines.append(Number(0));
    lines.append(Number(int(frame)));
    lines.append(Number(textColour));
    lines.append(Number(backgroundColour));
    lines.append(Number(kWhite));
    lines.append(Number(kWhite));
    lines.append(Number(frameColour));
    QString marked = kTextMark;
    // Each line is followed by the mark: the lines 請求書 and 在中 give "&%$# 請求書 &%$# 在中 &%$#".
    for (const QString& line : text)
        marked += QLatin1Char(' ') + line + QLatin1Char(' ') + kTextMark;
    lines.append(marked);
    lines.append(QStringLiteral("[TextEnd]"));
    return lines;
}

StampSettingsRead StampSettings::fromLines(const QStringList& lines)
{
    StampSettingsRead read;
    read.exists = true;
    // A file shorter than 22 lines is never complete, even when every line it has parses.
    read.complete = lines.size() >= kLineCount;
    StampSettings& s = read.settings;
    const auto line = [&](int number) -> std::optional<QString> {
        if (number > lines.size())
            return std::nullopt;
        return lines.at(number - 1);
    };
    // A value the tool cannot take keeps its default and marks the file as damaged.
    const auto take = [&](int number, auto parse, auto apply) {
        const auto text = line(number);
        if (!text)
            return;
        const auto value = parse(*text);
        if (value)
            apply(*value);
        else
            read.complete = false;
    };
    const auto colour = [](const QString& text) { return WholeNumber(text, 0, kLargestColour); };

    // The caller line bypasses take: a blank one keeps "quen" without clearing complete.
    if (const auto caller = line(5); caller && !caller->trimmed().isEmpty())
        s.caller = caller->trimmed();
    take(kFaceLine, [](const QString& t) { return t.trimmed().isEmpty() ? std::nullopt : std::optional(t.trimmed()); },
         [&](const QString& v) { s.face = v; });
    take(kLengthLine,
         [](const QString& t) -> std::optional<double> {
             bool ok = false;
             const double v = t.trimmed().toDouble(&ok);
             // The length must lie from 5 to 200 inclusive; "3" keeps 20 mm and clears complete.
             return ok && v >= kShortest && v <= kLongest ? std::optional(v) : std::nullopt;
         },
         [&](double v) { s.lengthMm = v; });
    take(kDirectionLine, [](const QString& t) { return WholeNumber(t, 0, 1); },
         [&](long long v) { s.vertical = v == 1; });
    take(kFrameLine, [](const QString& t) { return WholeNumber(t, 0, 3); },
         [&](long long v) { s.frame = Frame(v); });
    take(kTextColourLine, colour, [&](long long v) { s.textColour = quint32(v); });
    take(kBackgroundLine, colour, [&](long long v) { s.backgroundColour = quint32(v); });
    take(kFrameColourLine, colour, [&](long long v) { s.frameColour = quint32(v); });
    take(kTextLine, TextLines, [&](const QStringList& v) { s.text = v; });
    if (const auto end = line(22); end && *end != QStringLiteral("[TextEnd]"))
        read.complete = false;
    return read;
}

StampSettingsRead StampSettings::read(const QString& path)
{
    const TextFileRead file = ReadTextFile(path, EscapedText::Keep, kLineCount);
    // A missing or unreadable file gives the default settings with complete false, and exists
    // tells which of the two happened.
    if (!file.exists || !file.error.isEmpty()) {
        StampSettingsRead read;
        read.exists = file.exists;
        return read;
    }
    return fromLines(file.lines);
}

}  // namespace quenby
