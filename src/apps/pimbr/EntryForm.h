#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "suite/AddressRecord.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quenby::postal {
class PostalIndex;
}

namespace quenby::pimbr {

// The form of one entry: the six values (postal code, address lines 1 to 3, name 1, name 2) and
// the two honorifics. A postal code typed in offers the address the postal index knows for it
// (one click fills address line 1); an address that does not belong to its code is marked.
class EntryForm : public QWidget {
    Q_OBJECT
public:
    // index may be null: then nothing is offered and nothing marked.
    explicit EntryForm(const postal::PostalIndex* index, QWidget* parent = nullptr);

    void setRecord(const AddressRecord& record);
    // The record as the form holds it; the values 7 to 22 of the record last set are kept.
    AddressRecord record() const;
    void clear();

    QLineEdit* value(int i) const { return m_values[size_t(i)]; }
    QComboBox* honorific(int i) const { return m_honorifics[size_t(i)]; }
    QPushButton* offerButton() const { return m_offer; }
    QLabel* mismatchLabel() const { return m_mismatch; }
    // The address offered for the code typed; empty when none.
    const QString& offeredAddress() const { return m_offered; }

signals:
    void saveRequested();
    void addRequested();

private:
    void codeChanged();
    void checkAddress();

    const postal::PostalIndex* m_index;
    AddressRecord m_base;
    std::array<QLineEdit*, AddressRecord::kAddresseeValues> m_values{};
    std::array<QComboBox*, 2> m_honorifics{};
    QPushButton* m_offer = nullptr;
    QLabel* m_mismatch = nullptr;
    QString m_offered;
};

}  // namespace quenby::pimbr
