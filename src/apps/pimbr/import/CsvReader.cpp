#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/ImportText.h"

namespace quenby::pimbr {

namespace {

// Tab when the header line (the first that is not blank), outside quotes, holds more tabs than
// commas: a spreadsheet's "text (tab separated)" export. Otherwise comma.
QChar SeparatorOf(const QString& text)
{
    int commas = 0;
    int tabs = 0;
    bool quoted = false;
    qsizetype start = 0;
    while (start < text.size() && (text.at(start) == QLatin1Char('\n') || text.at(start) == QLatin1Char('\r')))
        ++start;
    for (const QChar ch : QStringView(text).mid(start)) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')))
            break;
        else if (!quoted && ch == QLatin1Char(','))
            ++commas;
        else if (!quoted && ch == QLatin1Char('\t'))
            ++tabs;
    }
    return tabs > commas ? QLatin1Char('\t') : QLatin1Char(',');
}

bool IsBlank(const QStringList& cells)
{
    for (const QString& cell : cells) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

// Splits the text into records of fields as RFC 4180 has them, a little more forgiving: a quote
// inside an unquoted field is an ordinary character, and text after a closing quote is kept.
class CsvSplitter {
public:
    CsvSplitter(const QString& text, QChar separator) : m_text(text), m_separator(separator) {}

    // The next record and the line it starts on; false at the end or on an error.
    bool next(QStringList& cells, int& line, std::optional<QString>& error)
    {
        cells.clear();
        if (m_pos >= m_text.size())
            return false;
        line = m_line;
        QString cell;
        bool quoted = false;
        int quoteLine = 0;
        while (m_pos < m_text.size()) {
            const QChar ch = m_text.at(m_pos++);
            if (quoted) {
                if (ch == QLatin1Char('"')) {
                    if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('"')) {
                        cell += ch;
                        ++m_pos;
                    } else {
                        quoted = false;
                    }
                } else {
                    // A line break inside quotes is part of the value, CR LF and all.
                    cell += ch;
                    if (ch == QLatin1Char('\r') && m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\n'))
                        cell += m_text.at(m_pos++);
                    if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                        ++m_line;
                }
            } else if (ch == QLatin1Char('"') && cell.isEmpty()) {
                quoted = true;
                quoteLine = m_line;
            } else if (ch == m_separator) {
                cells.append(cell);
                cell.clear();
            } else if (isLineEnd(ch)) {
                ++m_line;
                cells.append(cell);
                return true;
            } else {
                cell += ch;
            }
        }
        if (quoted) {
            error = QStringLiteral("引用符 (\") で始まる値が閉じられないままファイルが終わっています。");
            line = quoteLine;
            return false;
        }
        cells.append(cell);
        return true;
    }

private:
    // A line end is LF, CR LF (the CR is passed over here) or a CR alone.
    bool isLineEnd(QChar ch)
    {
        if (ch == QLatin1Char('\r')) {
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\n'))
                ++m_pos;
            return true;
        }
        return ch == QLatin1Char('\n');
    }

    const QString& m_text;
    const QChar m_separator;
    qsizetype m_pos = 0;
    int m_line = 1;
};

}  // namespace

TableRead readCsv(const QByteArray& bytes, const QString& fileName)
{
    TableRead read;
    DecodedText decoded = DecodeImportText(bytes, fileName);
    if (decoded.error) {
        read.error = decoded.error;
        return read;
    }
    read.table.encoding = decoded.encoding;
    CsvSplitter splitter(decoded.text, SeparatorOf(decoded.text));
    QStringList cells;
    int line = 0;
    bool haveHeader = false;
    std::optional<QString> error;
    while (splitter.next(cells, line, error)) {
        if (IsBlank(cells))
            continue;
        if (!haveHeader) {
            for (const QString& cell : std::as_const(cells))
                read.table.header.append(cell.trimmed());
            haveHeader = true;
            continue;
        }
        cells.resize(read.table.header.size());
        read.table.rows.append(cells);
        read.table.lines.append(line);
    }
    if (error) {
        read.error = LineError(fileName, line, *error);
        read.table = {};
    } else if (!haveHeader) {
        read.error = LineError(fileName, 1, QStringLiteral("見出しの行がありません。1 行目に列の名前 (郵便番号, 住所1, 氏名 など) を書いてください。"));
    }
    return read;
}

}  // namespace quenby::pimbr
