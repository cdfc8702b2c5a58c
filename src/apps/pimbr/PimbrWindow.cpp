/*
 * The address book's main window, split into a group list, the entry table backed by
 * GroupTableModel, and an EntryForm. m_current holds the shown group's number, or 0 for none.
 * Every change goes through AddressBook first, then showGroup or refreshGroups re-reads the book,
 * so the table never keeps stale rows. Choosing a table row fills the form, and reordering rows
 * saves the hand order. Printing writes hand-over files through HandOver and then launches the
 * other program through m_starter. offerReceivedAddress shows an address that program wrote, at
 * most once per file write.
 */
#include "apps/pimbr/PimbrWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QFileDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "apps/pimbr/AddressBook.h"
#include "apps/pimbr/EntryForm.h"
#include "apps/pimbr/GroupTableModel.h"
#include "apps/pimbr/HandOver.h"
#include "apps/pimbr/ImportDialog.h"
#include "apps/pimbr/ReceiveDialog.h"
#include "apps/pimbr/ReceivedAddress.h"
#include "apps/pimbr/import/GroupExport.h"
#include "base/WholeFile.h"
#include "platform/core/Prompter.h"
#include "suite/SuiteNames.h"

namespace quenby::pimbr {

PimbrWindow::PimbrWindow(AddressBook& book, Prompter& prompter, QString programFolder, const postal::PostalIndex* index, QWidget* parent)
    : QMainWindow(parent), m_book(book), m_prompter(prompter), m_programFolder(std::move(programFolder))
{
    setWindowTitle(SuiteNames::kAddressBookCaption);
    resize(1100, 650);
    // startQuenby launches through this member rather than calling QProcess itself. By default it
    // starts the program detached, in the given folder.
    m_starter = [](const QString& program, const QStringList& arguments, const QString& folder) {
        return QProcess::startDetached(program, arguments, folder);
    };

    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    m_groups = new QListWidget(left);
    m_groups->setObjectName(QStringLiteral("groups"));
    leftLayout->addWidget(m_groups);
    auto* groupButtons = new QHBoxLayout;
    auto* addGroupButton = new QPushButton(QStringLiteral("追加"), left);
    auto* renameGroupButton = new QPushButton(QStringLiteral("名前変更"), left);
    auto* removeGroupButton = new QPushButton(QStringLiteral("削除"), left);
    groupButtons->addWidget(addGroupButton);
    groupButtons->addWidget(renameGroupButton);
    groupButtons->addWidget(removeGroupButton);
    leftLayout->addLayout(groupButtons);

    m_model = new GroupTableModel(index, this);
    m_table = new QTableView(splitter);
    m_table->setObjectName(QStringLiteral("entries"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setDragEnabled(true);
    m_table->setAcceptDrops(true);
    m_table->setDropIndicatorShown(true);
    m_table->setDragDropMode(QAbstractItemView::InternalMove);
    m_table->setDefaultDropAction(Qt::MoveAction);
    // Fixed widths and heights, one line a row: a table of ten thousand rows is never measured
    // row by row.
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is one font line tall plus 8 pixels.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    // em is the advance width of that single character. The fixed columns below are multiples of
    // it, e.g. the postal code column is 6 em wide.
    const int em = m_table->fontMetrics().horizontalAdvance(QChar(0x5B57));
    m_table->horizontalHeader()->setStretchLastSection(false);
    // Only the address column stretches, taking the width the fixed columns leave.
    m_table->horizontalHeader()->setSectionResizeMode(GroupTableModel::Address, QHeaderView::Stretch);
    for (const auto& [column, width] : {std::pair{GroupTableModel::PostalCode, 6}, std::pair{GroupTableModel::Name1, 7},
                                        std::pair{GroupTableModel::Honorific1, 3}, std::pair{GroupTableModel::Name2, 5},
                                        std::pair{GroupTableModel::Honorific2, 3}})
        m_table->setColumnWidth(column, width * em);

    m_form = new EntryForm(index, splitter);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 4);
    splitter->setStretchFactor(2, 2);
    // The three panes are the group list, the table and the form. The stretch factors 1:4:2 govern
    // how later resizing is shared out.
    splitter->setSizes({180, 620, 300});
    setCentralWidget(splitter);
    buildActions();

    connect(addGroupButton, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("グループの追加"), QStringLiteral("グループ名"), QLineEdit::Normal, QString(), &ok);
        // Names are trimmed, and a blank name or a cancel does nothing.
        if (ok && !name.trimmed().isEmpty())
            addGroup(name.trimmed());
    });
    connect(renameGroupButton, &QPushButton::clicked, this, [this] {
        const Group* group = m_book.group(m_current);
        if (!group)
            return;
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("グループ名の変更"), QStringLiteral("グループ名"), QLineEdit::Normal, group->name, &ok);
        if (ok && !name.trimmed().isEmpty())
            renameGroup(name.trimmed());
    });
    connect(removeGroupButton, &QPushButton::clicked, this, &PimbrWindow::removeGroup);
    connect(m_groups, &QListWidget::currentRowChanged, this, [this](int row) {
        // A list row maps to the same index in m_book.groups(), since refreshGroups fills the list
        // in that order.
        if (row >= 0 && row < m_book.groups().size())
            showGroup(m_book.groups()[row].number);
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PimbrWindow::rowChosen);
    // Both drag reorders and sorts emit reordered, so either one saves the hand order.
    connect(m_model, &GroupTableModel::reordered, this, &PimbrWindow::saveOrder);
    // Rows are read as they are shown; a damaged one is named where it cannot hold up painting.
    connect(m_model, &GroupTableModel::entryDamaged, this, [this](const QString& message) { statusBar()->showMessage(message); });
    connect(m_form, &EntryForm::saveRequested, this, &PimbrWindow::saveEntry);
    connect(m_form, &EntryForm::addRequested, this, &PimbrWindow::addEntry);

    // This fills the list and shows the first group, or none when the book has no groups.
    refreshGroups();
}

PimbrWindow::~PimbrWindow() = default;

void PimbrWindow::buildActions()
{
    QToolBar* bar = addToolBar(QStringLiteral("操作"));
    bar->setObjectName(QStringLiteral("actions"));
    bar->setMovable(false);
    bar->addAction(QStringLiteral("取り込み..."), this, &PimbrWindow::openImport);
    bar->addAction(QStringLiteral("書き出し..."), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("CSV に書き出し"), QString(), QStringLiteral("CSV (*.csv)"));
        if (!path.isEmpty())
            exportGroup(path);
    });
    bar->addSeparator();
    bar->addAction(QStringLiteral("削除"), this, &PimbrWindow::removeSelected);
    bar->addAction(QStringLiteral("移動..."), this, [this] {
        if (const int to = chooseOtherGroup(QStringLiteral("移動先のグループ")))
            moveSelected(to);
    });
    bar->addAction(QStringLiteral("コピー..."), this, [this] {
        if (const int to = chooseOtherGroup(QStringLiteral("コピー先のグループ")))
            copySelected(to);
    });
    bar->addAction(QStringLiteral("郵便番号順"), this, &PimbrWindow::sortByPostalCode);
    bar->addAction(QStringLiteral("名前順"), this, &PimbrWindow::sortByReading);
    bar->addSeparator();
    bar->addAction(QStringLiteral("このグループを印刷"), this, &PimbrWindow::printGroup);
    bar->addAction(QStringLiteral("このあて先を印刷"), this, &PimbrWindow::printAddress);
}

void PimbrWindow::tell(const QString& text)
{
    m_prompter.ask(windowTitle(), text, Prompter::Icon::Warning, Prompter::Buttons::Ok);
}

bool PimbrWindow::askYes(const QString& title, const QString& text)
{
    return m_prompter.ask(title, text, Prompter::Icon::Warning, Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

void PimbrWindow::refreshGroups()
{
    // The blocker stops clear and setCurrentRow from firing currentRowChanged, which would call
    // showGroup several times. showGroup runs once, at the end, instead.
    const QSignalBlocker blocker(m_groups);
    m_groups->clear();
    int row = -1;
    for (const Group& group : m_book.groups()) {
        m_groups->addItem(group.name);
        if (group.number == m_current)
            row = m_groups->count() - 1;
    }
    // If the current group no longer exists, e.g. after removeGroup set m_current to 0, the first
    // group is shown. With no groups the row stays -1 and showGroup(0) empties the table.
    if (row < 0 && m_groups->count() > 0)
        row = 0;
    m_groups->setCurrentRow(row);
    showGroup(row >= 0 ? m_book.groups()[row].number : 0);
}

void PimbrWindow::showGroup(int number)
{
    // An unknown number becomes 0, and the model then gets an empty name list.
    m_current = m_book.group(number) ? number : 0;
    m_model->setGroup(m_book.groupFolder(m_current), m_current ? m_book.entryNames(m_current) : QStringList());
    m_form->clear();
    statusBar()->showMessage(QStringLiteral("%1 件").arg(m_model->rowCount()));
}

bool PimbrWindow::addGroup(const QString& name)
{
    QString error;
    const std::optional<int> number = m_book.addGroup(name, &error);
    if (!number) {
        tell(error);
        return false;
    }
    // The new group is made current first, so refreshGroups selects and shows it.
    m_current = *number;
    refreshGroups();
    return true;
}

bool PimbrWindow::renameGroup(const QString& name)
{
    if (auto problem = m_book.renameGroup(m_current, name)) {
        tell(*problem);
        return false;
    }
    refreshGroups();
    return true;
}

bool PimbrWindow::removeGroup()
{
    const Group* group = m_book.group(m_current);
    if (!group)
        return false;
    // The count is the model's row count, which is the current group's entry count.
    if (!askYes(QStringLiteral("削除"), QStringLiteral("グループ「%1」とその %2 件のあて先を削除しますか？").arg(group->name).arg(m_model->rowCount())))
        return false;
    if (auto problem = m_book.removeGroup(m_current)) {
        tell(*problem);
        return false;
    }
    // Clearing m_current makes refreshGroups fall back to the first group.
    m_current = 0;
    refreshGroups();
    return true;
}

void PimbrWindow::selectRow(int row)
{
    m_table->selectRow(row);
    // Setting the current index fires currentRowChanged, which calls rowChosen and fills the form.
    m_table->setCurrentIndex(m_model->index(row, 0));
}

QList<int> PimbrWindow::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    // Selected rows come back in selection order and are sorted ascending here, e.g. picking 7,
    // then 2, then 5 gives 2, 5, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PimbrWindow::rowChosen()
{
    const int row = m_table->currentIndex().row();
    if (row >= 0 && row < m_model->rowCount())
        m_form->setRecord(m_model->record(row));
}

bool PimbrWindow::saveEntry()
{
    const int row = m_table->currentIndex().row();
    // With no group or no current row, saving acts as adding. addEntry then refuses when no group
    // exists.
    if (!m_current || row < 0)
        return addEntry();
    // The file name is taken before showGroup reloads the model.
    const QString name = m_model->fileName(row);
    if (auto problem = m_book.replaceEntry(m_current, name, m_form->record())) {
        tell(*problem);
        return false;
    }
    showGroup(m_current);
    // The same row index is selected again after the reload, which refills the form from the file
    // just written.
    selectRow(row);
    return true;
}

bool PimbrWindow::addEntry()
{
    if (!m_current) {
        tell(QStringLiteral("先にグループを作成して下さい"));
        return false;
    }
    QString error;
    if (!m_book.addEntries(m_current, {m_form->record()}, &error)) {
        tell(error);
        return false;
    }
    // The form's record is kept because showGroup clears the form. selectRow then fills the form
    // from the last row, and the kept record is put back on top.
    const AddressRecord added = m_form->record();
    showGroup(m_current);
    selectRow(m_model->rowCount() - 1);
    m_form->setRecord(added);
    return true;
}

bool PimbrWindow::removeSelected()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    // One row is named by its record's values[4]. Several rows are named only by their count.
    const QString text = rows.size() == 1 ? QStringLiteral("「%1」を削除しますか？").arg(m_model->record(rows[0]).values[4])
                                          : QStringLiteral("%1 件のあて先を削除しますか？").arg(rows.size());
    if (!askYes(QStringLiteral("削除"), text))
        return false;
    QStringList names;
    for (int row : rows)
        names << m_model->fileName(row);
    if (auto problem = m_book.removeEntries(m_current, names))
        tell(*problem);
    showGroup(m_current);
    return true;
}

int PimbrWindow::chooseOtherGroup(const QString& title)
{
    QStringList names;
    QList<int> numbers;
    for (const Group& group : m_book.groups()) {
        if (group.number != m_current) {
            names << group.name;
            numbers << group.number;
        }
    }
    if (names.isEmpty()) {
        tell(QStringLiteral("ほかのグループがありません"));
        return 0;
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, title, QStringLiteral("グループ"), names, 0, false, &ok);
    // Cancel returns 0, which every caller treats as no choice.
    return ok ? numbers.value(names.indexOf(chosen)) : 0;
}

bool PimbrWindow::copySelected(int to)
{
    QStringList names;
    for (int row : selectedRows())
        names << m_model->fileName(row);
    if (names.isEmpty())
        return false;
    // Copying leaves the current group unchanged, so no reload is needed.
    if (auto problem = m_book.copyEntries(m_current, names, to)) {
        tell(*problem);
        return false;
    }
    return true;
}

bool PimbrWindow::moveSelected(int to)
{
    QStringList names;
    for (int row : selectedRows())
        names << m_model->fileName(row);
    if (names.isEmpty())
        return false;
    const std::optional<QString> problem = m_book.moveEntries(m_current, names, to);
    // The group is reloaded before any message, whether the move succeeded or not.
    showGroup(m_current);
    if (problem) {
        tell(*problem);
        return false;
    }
    return true;
}

void PimbrWindow::sortByPostalCode()
{
    m_model->sortBy(GroupTableModel::SortKey::PostalCode);
}

void PimbrWindow::sortByReading()
{
    m_model->sortBy(GroupTableModel::SortKey::Reading);
}

void PimbrWindow::saveOrder()
{
    // Without a group there is nothing to save.
    if (!m_current)
        return;
    if (auto problem = m_book.setHandOrder(m_current, m_model->fileNames()))
        tell(*problem);
}

bool PimbrWindow::startQuenby()
{
    // The executable is checked before launching. A missing file and a failed start give the same
    // message with the path.
    if (!QFileInfo(HandOver::quenbyPath(m_programFolder)).isExecutable()
        || !m_starter(HandOver::quenbyPath(m_programFolder), {SuiteNames::kHandOffArgument}, m_programFolder)) {
        tell(QStringLiteral("Quenby を起動できません（%1）").arg(HandOver::quenbyPath(m_programFolder)));
        return false;
    }
    return true;
}

bool PimbrWindow::printGroup()
{
    if (!m_current)
        return false;
    if (auto problem = HandOver::writeGroup(m_book, m_current)) {
        tell(*problem);
        return false;
    }
    return startQuenby();
}

bool PimbrWindow::printAddress()
{
    if (!m_current)
        return false;
    const AddressRecord record = m_form->record();
    // Only the first kAddresseeValues values are checked. If all are blank, nothing is handed
    // over.
    if (std::all_of(record.values.begin(), record.values.begin() + AddressRecord::kAddresseeValues, [](const QString& v) { return v.trimmed().isEmpty(); })) {
        tell(QStringLiteral("印刷するあて先を選んで下さい"));
        return false;
    }
    if (auto problem = HandOver::writeOneAddress(m_book.dataFolder(), m_current, record)) {
        tell(*problem);
        return false;
    }
    return startQuenby();
}

bool PimbrWindow::exportGroup(const QString& path)
{
    QList<AddressRecord> records;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // record() reads any row not yet read, so every file is read in table order. The export
        // stops at the first damaged one.
        records << m_model->record(row);
        // A damaged entry would be written as an empty row; say which one instead.
        if (const QString problem = m_model->problem(row); !problem.isEmpty()) {
            tell(problem);
            return false;
        }
    }
    // WriteWholeFile returns a reason only on failure. The message then shows the path and that
    // reason.
    if (auto reason = WriteWholeFile(path, exportCsv(records))) {
        tell(QStringLiteral("「%1」を書き込めません（%2）").arg(path, *reason));
        return false;
    }
    return true;
}

void PimbrWindow::openImport()
{
    // A file brought in is most often a list of its own: a new group is offered first.
    ImportDialog dialog(m_book, m_prompter, 0, this);
    if (dialog.exec() == QDialog::Accepted) {
        // The imported group becomes current, so refreshGroups selects and shows it.
        m_current = dialog.importedGroup();
        refreshGroups();
        statusBar()->showMessage(QStringLiteral("%1 件を取り込みました").arg(dialog.importedCount()));
    }
}

void PimbrWindow::offerReceivedAddress(WhenMissing whenMissing)
{
    // With StayQuiet, a missing file ends the call silently. Otherwise a missing file goes on to
    // ReceivedAddress::read, and its error is shown.
    if (whenMissing == WhenMissing::StayQuiet && !QFileInfo::exists(ReceivedAddress::path(m_book.dataFolder())))
        return;
    // Quenby may both start this program with "zapp5" and send it the key command; the file
    // it wrote is offered once.
    const QDateTime written = QFileInfo(ReceivedAddress::path(m_book.dataFolder())).lastModified();
    // A modification time equal to the last one offered means the same write was already shown. An
    // invalid time never matches, so it is always offered.
    if (written.isValid() && written == m_lastReceived)
        return;
    // The time is recorded before reading, so a file that fails to read is not offered again until
    // it is rewritten.
    m_lastReceived = written;
    QString error;
    const std::optional<AddressRecord> record = ReceivedAddress::read(m_book.dataFolder(), &error);
    if (!record) {
        tell(error);
        return;
    }
    if (m_book.groups().isEmpty())
        addGroup(QStringLiteral("Quenby から"));
    ReceiveDialog dialog(m_book, m_prompter, *record, m_current, this);
    if (dialog.exec() == QDialog::Accepted) {
        m_current = dialog.savedGroup();
        refreshGroups();
        // After a save, the saved group is shown with its last row selected.
        selectRow(m_model->rowCount() - 1);
    }
}

}  // namespace quenby::pimbr
