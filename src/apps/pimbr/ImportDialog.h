#pragma once

#include <QDialog>
#include <QList>

#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/ImportColumns.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace quenby {
class Prompter;
}

namespace quenby::pimbr {

class AddressBook;

// Brings an address file (CSV or vCard) into a group: the file's first rows with a field chosen
// for each column (recognised from the header first), the rows that cannot be taken with their
// line, and the group to import into. The group is written once, whole, or not at all.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewRows = 10;

    // group: the group chosen at first; 0 (or one that does not exist) chooses a new group.
    ImportDialog(AddressBook& book, Prompter& prompter, int group, QWidget* parent = nullptr);

    // Reads a file into the dialog; false (and a message shown in the dialog) when it cannot.
    bool loadFile(const QString& path);
    QList<ImportField> mapping() const;
    void setMapping(int column, ImportField field);

    // The group imported into and the number of entries, after an accepted dialog.
    int importedGroup() const { return m_importedGroup; }
    int importedCount() const { return m_importedCount; }

    QTableWidget* preview() const { return m_preview; }
    QListWidget* problems() const { return m_problems; }
    QComboBox* groupBox() const { return m_group; }
    QLineEdit* newGroupName() const { return m_newGroup; }

    void accept() override;

private:
    void chooseFile();
    void updateProblems();

    AddressBook& m_book;
    Prompter& m_prompter;
    AddressTable m_table;
    QString m_path;
    QLabel* m_fileLabel;
    QTableWidget* m_preview;
    QList<QComboBox*> m_fields;
    QListWidget* m_problems;
    QComboBox* m_group;
    QLineEdit* m_newGroup;
    int m_importedGroup = 0;
    int m_importedCount = 0;
};

}  // namespace quenby::pimbr
