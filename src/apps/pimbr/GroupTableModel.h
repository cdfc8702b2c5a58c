#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "apps/pimbr/AddressBook.h"

namespace quenby::pimbr {

// The entries of one group as the table shows them: postal code, address, name 1 with its
// honorific, name 2 with its honorific. A model over the loaded entries, so a group of ten
// thousand is ten thousand rows of data and a handful of painted cells.
// Rows dragged within the table move (moved() then says the new order).
class GroupTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { PostalCode, Address, Name1, Honorific1, Name2, Honorific2, ColumnCount };

    explicit GroupTableModel(QObject* parent = nullptr);

    void setEntries(QList<Entry> entries);
    const QList<Entry>& entries() const { return m_entries; }
    const Entry& entry(int row) const { return m_entries[row]; }
    QStringList fileNames() const;

    // Sorts by a key; a stable sort, so equal keys keep their order.
    enum class SortKey { PostalCode, Reading };
    void sortBy(SortKey key);
    // Moves rows (ascending) so that they stand before the row "before" (rowCount(): at the end).
    void moveRowsBefore(QList<int> rows, int before);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;

signals:
    // The rows were put in a new order by hand or by a sort.
    void reordered();

private:
    QList<Entry> m_entries;
};

}  // namespace quenby::pimbr
