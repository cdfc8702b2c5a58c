#pragma once

#include <QDialog>

#include "suite/AddressRecord.h"

class QComboBox;
class QRadioButton;

namespace quenby {
class Prompter;
}

namespace quenby::pimbr {

class AddressBook;

// Offers to save the address Quenby handed over into a group the user chooses, as a new entry
// or in place of one of the group's entries.
class ReceiveDialog : public QDialog {
    Q_OBJECT
public:
    ReceiveDialog(AddressBook& book, Prompter& prompter, const AddressRecord& record, int currentGroup, QWidget* parent = nullptr);

    // The group saved into, after an accepted dialog.
    int savedGroup() const { return m_savedGroup; }

    QComboBox* groupBox() const { return m_group; }
    QComboBox* entryBox() const { return m_entry; }
    QRadioButton* replaceButton() const { return m_replace; }

    void accept() override;

private:
    void fillEntries();

    AddressBook& m_book;
    Prompter& m_prompter;
    AddressRecord m_record;
    QComboBox* m_group;
    QRadioButton* m_add;
    QRadioButton* m_replace;
    QComboBox* m_entry;
    int m_savedGroup = 0;
};

}  // namespace quenby::pimbr
