#include "apps/pimbr/GroupTableModel.h"

#include <QCollator>
#include <QMimeData>
#include <algorithm>

namespace quenby::pimbr {

namespace {

const QString kRowsMime = QStringLiteral("application/x-pimbrel-rows");

QString honorificText(const QString& honorific)
{
    return honorific.isEmpty() ? QStringLiteral("（なし）") : honorific;
}

}  // namespace

GroupTableModel::GroupTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void GroupTableModel::setEntries(QList<Entry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

QStringList GroupTableModel::fileNames() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        names << entry.fileName;
    return names;
}

void GroupTableModel::sortBy(SortKey key)
{
    beginResetModel();
    if (key == SortKey::PostalCode) {
        // Entries without a code go last.
        std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            const QString& x = a.record.values[0];
            const QString& y = b.record.values[0];
            if (x.isEmpty() != y.isEmpty())
                return y.isEmpty();
            return x < y;
        });
    } else {
        // The records hold no reading of the names; the Japanese collation orders kana by their
        // reading and kanji by their code, which is the nearest the names themselves give.
        QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
        std::stable_sort(m_entries.begin(), m_entries.end(), [&collator](const Entry& a, const Entry& b) {
            return collator.compare(a.record.values[4], b.record.values[4]) < 0;
        });
    }
    endResetModel();
    emit reordered();
}

void GroupTableModel::moveRowsBefore(QList<int> rows, int before)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return row < 0 || row >= m_entries.size(); });
    if (rows.isEmpty())
        return;
    before = std::clamp(before, 0, int(m_entries.size()));
    beginResetModel();
    QList<Entry> moving;
    int insertAt = before;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        moving.prepend(m_entries.takeAt(*it));
        if (*it < before)
            --insertAt;
    }
    for (qsizetype i = 0; i < moving.size(); ++i)
        m_entries.insert(insertAt + i, moving[i]);
    endResetModel();
    emit reordered();
}

int GroupTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int GroupTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GroupTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size() || role != Qt::DisplayRole)
        return {};
    const AddressRecord& record = m_entries[index.row()].record;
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
    if (orientation == Qt::Vertical)
        return section + 1;
    static const char* const captions[] = {"郵便番号", "住所", "氏名", "敬称", "連名", "敬称"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}

Qt::ItemFlags GroupTableModel::flags(const QModelIndex& index) const
{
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
    for (const QByteArray& part : data->data(kRowsMime).split(' ')) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (ok)
            rows << value;
    }
    const int before = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    moveRowsBefore(rows, before);
    // The move is done here; answering false keeps the view from removing the dragged rows.
    return false;
}

}  // namespace quenby::pimbr
