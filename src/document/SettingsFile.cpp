#include "document/SettingsFile.h"

#include <QFileInfo>
#include <cmath>

#include "base/CommaEscape.h"
#include "base/Numbers.h"
#include "base/TextFile.h"

namespace quenby {
namespace {

const QString kStampMarker = QStringLiteral("Ver8.03");
const QString kOffsetsMarker = QStringLiteral("Ver10");
const QString kMeiryo = QStringLiteral("メイリオ");

// Lines 1-26, three lines for every paper, then six more.
constexpr qsizetype kLineCount = 26 + 3 * PaperCatalogue::kCount + 6;

// A line break inside a value would shift every later line of the file by one, so values are
// written without carriage returns; the address inputs drop them on their own anyway.
QString OneLine(const QString& text)
{
    return QString(text).remove(QLatin1Char('\r'));
}

QString OffsetText(const QString& text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
}

// The integer of a line, or nothing when it is too large for any input to take.
std::optional<int> WholeNumber(const QString& line)
{
    const double value = NumericValue(line);
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    return int(RoundHalfEven(value));
}

// Hands out the file's lines one at a time as they are read; past the end there are none, and
// every step that needs one is skipped. A line that is only passed over is never decoded, so a
// huge or damaged line there costs next to nothing.
class LineCursor {
public:
    explicit LineCursor(TextFileReader& reader) : m_reader(reader) {}
    std::optional<QString> next() { return m_reader.readLine(); }
    void skip() { m_reader.skipLine(); }

private:
    TextFileReader& m_reader;
};

void ApplyTick(const std::optional<QString>& line, int index, SettingsRestoreTarget& target)
{
    if (!line)
        return;
    if (const auto value = WholeNumber(*line))
        target.setCheckS(index, *value);
}

}  // namespace

QStringList SettingsFile::lines(const SettingsValues& v)
{
    QStringList out;
    out.reserve(kLineCount);
    out << OneLine(v.LabelVVer);
    for (const QString& offset : v.TextIchi)
        out << DisplayForm(NumericValue(OffsetText(offset)));
    out << OneLine(v.ComboFont);
    out << OneLine(CommaEscaped(v.ComboKeisyou[0]));
    for (const QString& text : v.Text1)
        out << QString() << OneLine(MarkedLine(text));
    out << OneLine(CommaEscaped(v.ComboStm));
    out << DisplayForm(v.LastDirection);
    out << QString() << QString();
    out << kStampMarker << DisplayForm(v.CheckS[2]) << DisplayForm(v.LabelStmCo);
    out << kOffsetsMarker;
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        out << NumberText(NumericValue(v.TextPt[i])) << NumberText(NumericValue(v.TextPy[i]))
            << NumberText(NumericValue(v.TextPs[i]));
    }
    out << OneLine(CommaEscaped(v.ComboKeisyou[1]));
    out << NumberText(v.ComboP);
    out << NumberText(v.CheckS[0]) << NumberText(v.CheckS[1]);
    out << NumberText(v.CheckAutoKanjiCancel);
    out << QString();
    Q_ASSERT(out.size() == kLineCount);
    return out;
}

std::optional<Error> SettingsFile::save(const QString& path, const SettingsValues& values)
{
    // Characters that code page 932 lacks are written as "&#xHEX;" and come back on restore.
    if (auto error = WriteTextFile(path, lines(values), Unmappable::Escape))
        return Error{Error::What::SaveSettings, path, *error};
    return std::nullopt;
}

void SettingsFile::applyFontRule(const QString& line, SettingsRestoreTarget& target)
{
    const QStringList entries = target.fontEntries();
    if (line.contains(kMeiryo)) {
        const qsizetype found = entries.lastIndexOf(line);
        if (found >= 0)
            target.selectFont(int(found));
        return;
    }
    if (line.size() > 4) {
        const qsizetype found = entries.indexOf(line);
        if (found >= 0)
            target.selectFont(int(found));
        return;
    }
    // A short line is a position in the list; a short name that is no number reads as 0.
    if (NumericValue(line) >= double(entries.size()))
        return;
    const auto position = WholeNumber(line);
    if (position && *position >= 0 && *position < entries.size())
        target.selectFont(*position);
}

SettingsFile::RestoreResult SettingsFile::restore(const QString& path, SettingsRestoreTarget& target)
{
    TextFileReader file(path, EscapedText::Unescape);
    if (!file.exists())
        return RestoreResult::NoFile;
    if (!file.error().isEmpty())
        return RestoreResult::Unreadable;

    LineCursor cursor(file);
    cursor.skip();  // the version label of the program that wrote the file
    for (int i = 0; i < 3; ++i) {
        if (const auto line = cursor.next())
            target.setTextIchi(i, NumberText(NumericValue(*line)));
    }
    if (const auto line = cursor.next())
        applyFontRule(*line, target);
    if (const auto line = cursor.next())
        target.setComboKeisyou(0, CommaUnescaped(*line));
    for (int i = 0; i < 6; ++i) {
        cursor.skip();
        if (const auto line = cursor.next())
            target.setText1(i, UnmarkedLine(*line));
    }
    if (const auto line = cursor.next())
        target.setComboStm(CommaUnescaped(*line));
    if (const auto line = cursor.next()) {
        if (const auto direction = WholeNumber(*line))
            target.setDirection(*direction);
    }

    // Files of older versions lack the stamp lines, the offset block, or both. The line after
    // the stamp marker's place is tested for the offset marker whether or not the stamp marker
    // was there, so a file without the stamp lines has its offset marker test one line earlier.
    cursor.skip();
    cursor.skip();
    if (cursor.next() == kStampMarker) {
        ApplyTick(cursor.next(), 2, target);
        if (const auto line = cursor.next()) {
            if (const auto colour = WholeNumber(*line))
                target.setLabelStmCo(*colour);
        }
    }
    if (cursor.next() == kOffsetsMarker) {
        for (int i = 0; i < PaperCatalogue::kCount; ++i) {
            if (const auto line = cursor.next())
                target.setTextPt(i, *line);
            if (const auto line = cursor.next())
                target.setTextPy(i, *line);
            if (const auto line = cursor.next())
                target.setTextPs(i, *line);
        }
    }

    if (const auto line = cursor.next())
        target.setComboKeisyou(1, CommaUnescaped(*line));
    if (const auto line = cursor.next()) {
        if (const auto paper = WholeNumber(*line))
            target.setPaper(*paper);
    }
    if (const auto line = cursor.next(); line && !line->isEmpty())
        ApplyTick(line, 0, target);
    cursor.skip();  // the sender block's tick box is not restored: every run starts with it ticked
    if (const auto line = cursor.next()) {
        if (const auto value = WholeNumber(*line))
            target.setCheckAutoKanjiCancel(*value);
    }
    return RestoreResult::Restored;
}

}  // namespace quenby
