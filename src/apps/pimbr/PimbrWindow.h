#pragma once

#include <QMainWindow>
#include <QDateTime>
#include <functional>
#include <memory>

#include "suite/AddressRecord.h"

class QListWidget;
class QTableView;

namespace quenby {
class Prompter;
namespace postal {
class PostalIndex;
}
}  // namespace quenby

namespace quenby::pimbr {

class AddressBook;
class EntryForm;
class GroupTableModel;

// The address book's window, "Pimbrel[Vorliskアプリ]": the groups on the left, the chosen group's
// entries as a table, the entry form on the right. Every change is written to the group's files
// at once, so Quenby always reads what the window shows.
class PimbrWindow : public QMainWindow {
    Q_OBJECT
public:
    // programFolder: where quenby is started from; index may be null (no postal data).
    PimbrWindow(AddressBook& book, Prompter& prompter, QString programFolder, const postal::PostalIndex* index,
                QWidget* parent = nullptr);
    ~PimbrWindow() override;

    // The group shown; 0 when there is none.
    int currentGroup() const { return m_current; }
    void showGroup(int number);
    void refreshGroups();

    // Group operations (the buttons ask for the name first).
    bool addGroup(const QString& name);
    bool renameGroup(const QString& name);
    // Asks first; true when the group was removed.
    bool removeGroup();

    // Entry operations on the table's selection and the form.
    void selectRow(int row);
    QList<int> selectedRows() const;
    bool saveEntry();        // the form over the selected entry
    bool addEntry();         // the form as a new entry at the end
    bool removeSelected();   // asks first
    bool copySelected(int to);
    bool moveSelected(int to);
    void sortByPostalCode();
    void sortByReading();

    // The hand-over to Quenby: writes "pimb5.sys" (and the order list) and starts "quenby zapp5".
    bool printGroup();
    bool printAddress();

    bool exportGroup(const QString& path);
    void openImport();
    // The address Quenby handed over ("pimb5r.sys"), offered to be saved once per file written.
    // A start with "zapp5" finds no file when it did not come from Quenby's command 3, and says
    // nothing then; the key command "123_1" reports a missing file.
    enum class WhenMissing { Report, StayQuiet };
    void offerReceivedAddress(WhenMissing whenMissing = WhenMissing::Report);

    // Replaces QProcess::startDetached for tests: the program, its arguments and working folder.
    using Starter = std::function<bool(const QString&, const QStringList&, const QString&)>;
    void setStarter(Starter starter) { m_starter = std::move(starter); }

    QListWidget* groupList() const { return m_groups; }
    QTableView* table() const { return m_table; }
    GroupTableModel* model() const { return m_model; }
    EntryForm* form() const { return m_form; }

private:
    void buildActions();
    void rowChosen();
    void saveOrder();
    void tell(const QString& text);
    bool askYes(const QString& title, const QString& text);
    bool startQuenby();
    int chooseOtherGroup(const QString& title);

    AddressBook& m_book;
    Prompter& m_prompter;
    QString m_programFolder;
    QListWidget* m_groups;
    QTableView* m_table;
    GroupTableModel* m_model;
    EntryForm* m_form;
    int m_current = 0;
    QDateTime m_lastReceived;
    Starter m_starter;
};

}  // namespace quenby::pimbr
