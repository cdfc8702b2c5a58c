#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <vector>

#include "apps/pimbr/AddressBook.h"

namespace quenby::postal {
class PostalIndex;
}

namespace quenby::pimbr {

// The entries of one group as the table shows them: postal code, address, name 1 with its
// honorific, name 2 with its honorific. Opening a group lists its file names; an entry's file is
// read when its row is first shown (or when all are needed, for a sort or an export), so a group
// of ten thousand opens as fast as its folder is listed and only the rows on screen are read.
// Rows dragged within the table move (reordered() then says so).
class GroupTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { PostalCode, Address, Name1, Honorific1, Name2, Honorific2, ColumnCount };

    // index may be null; with one, a row whose address does not belong to its code is marked.
    explicit GroupTableModel(const postal::PostalIndex* index, QObject* parent = nullptr);

    // The group's folder and its entry file names in the group's order.
    void setGroup(const QString& folder, const QStringList& fileNames);
    const QStringList& fileNames() const { return m_names; }
    const QString& fileName(int row) const { return m_names[row]; }
    // The row's record, read now if it was not yet; an empty one when the file is damaged.
    const AddressRecord& record(int row) const;
    // What was wrong with the row's file, once it was read; empty when nothing.
    QString problem(int row) const;
    // Reads every row not yet read.
    void readAll() const;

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
    // A row's file could not be read: the message names the file and the line.
    void entryDamaged(const QString& message) const;

private:
    struct Row {
        bool read = false;
        AddressRecord record;
        QString problem;
    };
    void permute(const QList<int>& order);

    const postal::PostalIndex* m_index;
    QString m_folder;
    QStringList m_names;
    mutable std::vector<Row> m_rows;
};

}  // namespace quenby::pimbr
