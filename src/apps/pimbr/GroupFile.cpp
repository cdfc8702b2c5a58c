/*
 * Reads and writes the group list file and a group's order list as UTF-8 lines. parse checks the
 * header and then each tab-separated line, and stops at the first damaged line, keeping the groups
 * read before it. serialize writes groups in the same layout, so its output parses back to the
 * same list (with tabs and line breaks in names turned into blanks). applyOrder merges an order
 * list with the entry files actually present, and serializeOrder writes a list back one name per
 * line.
 */
#include "apps/pimbr/GroupFile.h"

#include <QSet>

namespace quenby::pimbr {

namespace {

QString lineError(const QString& fileName, int line, const QString& what)
{
    return QStringLiteral("「%1」の %2 行目が壊れています：%3").arg(fileName).arg(line).arg(what);
}

// A name is one line of one field: tabs and line breaks become blanks.
QString cleanName(QString name)
{
    // NUL is replaced as well, so a name cannot split a field or a line when the list is written.
    for (QChar& c : name) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0))
            c = QLatin1Char(' ');
    }
    return name;
}

}  // namespace

GroupFile::Parsed GroupFile::parse(const QByteArray& bytes, const QString& fileName)
{
    Parsed parsed;
    const QList<QByteArray> lines = bytes.split('\n');
    // The header is compared after trimming, so trailing blanks or a CR after it are accepted.
    if (lines.isEmpty() || lines.first().trimmed() != kFirstLine) {
        parsed.error = lineError(fileName, 1, QStringLiteral("アドレス帳のグループ一覧ではありません"));
        return parsed;
    }
    QSet<int> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // Blank lines are skipped, which also covers the empty piece that split leaves after the
        // final newline.
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3) {
            parsed.error = lineError(fileName, lineNumber, QStringLiteral("項目の数が違います"));
            return parsed;
        }
        const QByteArray& digits = fields[0];
        // At most six digits keeps toInt within kLargestNumber's range. Leading zeros pass, so
        // "007" is read as group 7, and a later "7" then counts as a duplicate.
        bool allDigits = !digits.isEmpty() && digits.size() <= 6;
        for (char c : digits)
            allDigits = allDigits && c >= '0' && c <= '9';
        const int number = allDigits ? digits.toInt() : 0;
        // "0" passes the digit check but fails the range check, since numbers start at 1.
        if (!allDigits || number < 1 || number > kLargestNumber) {
            parsed.error = lineError(fileName, lineNumber, QStringLiteral("グループ番号が正しくありません"));
            return parsed;
        }
        if (seen.contains(number)) {
            parsed.error = lineError(fileName, lineNumber, QStringLiteral("グループ番号 %1 が重複しています").arg(number));
            return parsed;
        }
        if (fields[1] != "folder" && fields[1] != "hand") {
            parsed.error = lineError(fileName, lineNumber, QStringLiteral("並び順の指定が正しくありません"));
            return parsed;
        }
        const QString name = QString::fromUtf8(fields[2]);
        // Converting back and comparing rejects bytes that are not valid UTF-8, because decoding
        // would have replaced them and changed the round trip.
        if (name.toUtf8() != fields[2]) {
            parsed.error = lineError(fileName, lineNumber, QStringLiteral("グループ名の文字が正しくありません"));
            return parsed;
        }
        seen.insert(number);
        // Any sort word other than "hand" has already been rejected, so every other line here
        // means folder order.
        parsed.groups.append(Group{number, name, fields[1] == "hand"});
    }
    return parsed;
}

QByteArray GroupFile::serialize(const QList<Group>& groups)
{
    // The group number is written with QByteArray::number, which gives plain digits whatever the
    // locale.
    QByteArray bytes = kFirstLine + '\n';
    for (const Group& group : groups) {
        bytes += QByteArray::number(group.number) + '\t' + (group.handOrder ? "hand" : "folder") + '\t'
            + cleanName(group.name).toUtf8() + '\n';
    }
    return bytes;
}

QStringList GroupFile::applyOrder(const QByteArray& bytes, const QStringList& present)
{
    // The set makes each check on the listed names a lookup, not a scan of present.
    const QSet<QString> there(present.begin(), present.end());
    QSet<QString> taken;
    QStringList ordered;
    ordered.reserve(present.size());
    // Only the first mention of a name counts. For example, with present {a, b, c} and a list
    // "c\nx\nc\na", the result is c, a, b: x is dropped and the second c is ignored.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString name = QString::fromUtf8(line);
        if (there.contains(name) && !taken.contains(name)) {
            ordered << name;
            taken.insert(name);
        }
    }
    // Names the list never mentions follow in the order present gives them. The taken check also
    // drops duplicates within present.
    for (const QString& name : present) {
        if (!taken.contains(name)) {
            ordered << name;
            taken.insert(name);
        }
    }
    return ordered;
}

QByteArray GroupFile::serializeOrder(const QStringList& names)
{
    QByteArray bytes;
    for (const QString& name : names)
        bytes += name.toUtf8() + '\n';
    return bytes;
}

}  // namespace quenby::pimbr
