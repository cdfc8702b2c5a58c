/*
 * A Qt table model showing one group's entry files as rows of code, address, names and honorifics.
 * setGroup takes the folder and file names in order and resets every row to unread. Each row's
 * record is read from its file the first time any role asks for it and then cached with its
 * problem message. Sorting and drag-and-drop both build an order of old row indexes and hand it to
 * permute, which moves the names and cached rows together, resets the model and emits reordered.
 * The view's drop only rearranges rows here, and nothing in this model writes files.
 */
#include "apps/pimbr/GroupTableModel.h"

#include <QBrush>
#include <QCollator>
#include <QColor>
#include <QMimeData>
#include <algorithm>
#include <numeric>

#include "apps/pimbr/AddressCheck.h"

namespace quenby::pimbr {

namespace {

// The drag format carries only row numbers of this model, so the rows mean nothing outside the
// model they came from.
const QString kRowsMime = QStringLiteral("application/x-pimbrel-rows");

// An entry whose name has no honorific shows "（なし）" rather than a blank cell.
QString honorificText(const QString& honorific)
{
    return honorific.isEmpty() ? QStringLiteral("（なし）") : honorific;
}

}  // namespace

GroupTableModel::GroupTableModel(const postal::PostalIndex* index, QObject* parent) : QAbstractTableModel(parent), m_index(index) {}

// Every row starts unread, so switching groups drops all cached records and problems.
void GroupTableModel::setGroup(const QString& folder, const QStringList& fileNames)
{
    beginResetModel();
    m_folder = folder;
    m_names = fileNames;
    m_rows.assign(size_t(fileNames.size()), Row());
    endResetModel();
}

// The read result is cached even on failure. That way a damaged file is read once and entryDamaged
// is emitted once per row for each setGroup, however often the view asks. A damaged row keeps a
// default record.
const AddressRecord& GroupTableModel::record(int row) const
{
    Row& entry = m_rows[size_t(row)];
    if (!entry.read) {
        entry.read = true;
        QString problem;
        std::optional<AddressRecord> record = AddressBook::readEntry(m_folder + QLatin1Char('/') + m_names[row], &problem);
        if (record) {
            entry.record = std::move(*record);
        } else {
            entry.problem = problem;
            emit entryDamaged(problem);
        }
    }
    return entry.record;
}

QString GroupTableModel::problem(int row) const
{
    // record() is called for its side effect of filling the problem on first use.
    record(row);
    return m_rows[size_t(row)].problem;
}

void GroupTableModel::readAll() const
{
    // Reading every row before a sort keeps the comparisons working on loaded records, not on
    // unread default ones.
    for (int row = 0; row < int(m_names.size()); ++row)
        record(row);
}

// order lists old row indexes in their new places, and each index must appear once. Rows are moved
// with their cached records, so nothing is read again.
void GroupTableModel::permute(const QList<int>& order)
{
    QStringList names;
    std::vector<Row> rows;
    names.reserve(order.size());
    rows.reserve(size_t(order.size()));
    for (int from : order) {
        names << m_names[from];
        rows.push_back(std::move(m_rows[size_t(from)]));
    }
    beginResetModel();
    m_names = std::move(names);
    m_rows = std::move(rows);
    endResetModel();
    emit reordered();
}

void GroupTableModel::sortBy(SortKey key)
{
    readAll();
    QList<int> order(m_names.size());
    std::iota(order.begin(), order.end(), 0);
    if (key == SortKey::PostalCode) {
        // Entries without a code go last.
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            const QString& x = m_rows[size_t(a)].record.values[0];
            const QString& y = m_rows[size_t(b)].record.values[0];
            // An empty code sorts after any code. For example, "" against "1000001" returns false,
            // so the entry with "1000001" comes first. Damaged rows have empty values and so sort
            // last.
            if (x.isEmpty() != y.isEmpty())
                return y.isEmpty();
            // Codes compare by UTF-16 code units, as stored, so a code with a hyphen sorts by its
            // characters as typed.
            return x < y;
        });
    } else {
        // The records hold no reading of the names; the Japanese collation orders kana by their
        // reading and kanji by their code, which is the nearest the names themselves give.
        QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
        // Sorting by name 1 only; stable_sort keeps the current order among equal names.
        std::stable_sort(order.begin(), order.end(), [this, &collator](int a, int b) {
            return collator.compare(m_rows[size_t(a)].record.values[4], m_rows[size_t(b)].record.values[4]) < 0;
        });
    }
    permute(order);
}

// before is a row index in the current numbering, and the moved rows keep their relative order.
// For example, with four rows, moving {1, 3} before 0 gives 1, 3, 0, 2, and moving them before 4
// gives 0, 2, 1, 3.
void GroupTableModel::moveRowsBefore(QList<int> rows, int before)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return row < 0 || row >= m_names.size(); });
    if (rows.isEmpty())
        return;
    before = std::clamp(before, 0, int(m_names.size()));
    QList<int> order;
    QList<bool> moving(m_names.size(), false);
    for (int row : rows)
        moving[row] = true;
    // The loop runs one past the last row, so a before equal to the row count puts the moved rows
    // at the end.
    for (int row = 0; row <= int(m_names.size()); ++row) {
        if (row == before)
            order += rows;
        if (row < m_names.size() && !moving[row])
            order << row;
    }
    permute(order);
}

int GroupTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

int GroupTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GroupTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    // A damaged row's problem takes precedence in every column: red text, plus a tooltip that
    // replaces the mismatch tooltip.
    if (role == Qt::ToolTipRole || role == Qt::ForegroundRole) {
        const QString problem = this->problem(index.row());
        if (!problem.isEmpty())
            return role == Qt::ToolTipRole ? QVariant(problem) : QVariant(QBrush(QColor(0xc0, 0, 0)));
    }
    // The code and the address of a row whose address is not the code's.
    if ((role == Qt::BackgroundRole || role == Qt::ToolTipRole) && (index.column() == PostalCode || index.column() == Address)) {
        const AddressRecord& record = this->record(index.row());
        if (AddressDisagrees(m_index, record.values[0], record.values[1]))
            return role == Qt::BackgroundRole ? QVariant(QBrush(QColor(0xff, 0xe0, 0xe0))) : QVariant(QStringLiteral("郵便番号と住所が一致しません"));
        // For the code and address columns, the background and tooltip roles end here, so a row
        // that matches gets neither.
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    const AddressRecord& record = this->record(index.row());
    // The address cell of a damaged row names its file instead of showing the empty default
    // record.
    if (index.column() == Address && !m_rows[size_t(index.row())].problem.isEmpty())
        return QStringLiteral("（読み込めません：%1）").arg(m_names[index.row()]);
    switch (index.column()) {
    case PostalCode: return record.values[0];
    case Address: {
        QString address = record.values[1];
        for (int i = 2; i <= 3; ++i) {
            if (!record.values[i].isEmpty())
                address += QLatin1Char(' ') + record.values[i];
        }
        return address;
    }
    case Name1: return record.values[4];
    // The honorific cell is blank when its name is empty, even if the record holds an honorific.
    case Honorific1: return record.values[4].isEmpty() ? QString() : honorificText(record.honorifics[0]);
    case Name2: return record.values[5];
    case Honorific2: return record.values[5].isEmpty() ? QString() : honorificText(record.honorifics[1]);
    }
    return {};
}

QVariant GroupTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Vertical headers number rows from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    static const char* const captions[] = {"郵便番号", "住所", "氏名", "敬称", "連名", "敬称"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}

Qt::ItemFlags GroupTableModel::flags(const QModelIndex& index) const
{
    // Drop is enabled on the invalid index too, so a drop below the last row reaches the model and
    // moves rows to the end.
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

Qt::DropActions GroupTableModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList GroupTableModel::mimeTypes() const
{
    return {kRowsMime};
}

// Rows are sent as sorted, distinct decimal numbers, each followed by a blank. For example,
// selecting cells in rows 5, 0 and 5 gives "0 5 ".
QMimeData* GroupTableModel::mimeData(const QModelIndexList& indexes) const
{
    QList<int> rows;
    for (const QModelIndex& index : indexes)
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QByteArray bytes;
    for (int row : rows)
        bytes += QByteArray::number(row) + ' ';
    auto* data = new QMimeData;
    data->setData(kRowsMime, bytes);
    return data;
}

bool GroupTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    if (action != Qt::MoveAction || !data->hasFormat(kRowsMime))
        return false;
    QList<int> rows;
    // The trailing blank leaves an empty last part, and toInt fails on it, so it is skipped.
    for (const QByteArray& part : data->data(kRowsMime).split(' ')) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (ok)
            rows << value;
    }
    // A row of -1 with a valid parent means a drop onto an item, which goes before that item. A
    // drop on empty space goes to the end.
    const int before = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    moveRowsBefore(rows, before);
    // The move is done here; answering false keeps the view from removing the dragged rows.
    return false;
}

}  // namespace quenby::pimbr
