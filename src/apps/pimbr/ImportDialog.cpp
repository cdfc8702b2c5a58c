/*
 * Imports a CSV or vCard file into a group. loadFile reads the file with readAddressFile and fills
 * the preview. Row 0 of the preview holds one field box per column, preset from recogniseColumns,
 * and the first rows of the file follow. Every change to a field box reruns updateProblems, which
 * converts the whole table with toRecords and lists the rows it cannot take. accept converts again
 * with the final mapping. It makes a new group when the group box says 0, then adds all records in
 * one addEntries call and stores the group and the count for the caller.
 */
#include "apps/pimbr/ImportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "apps/pimbr/AddressBook.h"
#include "platform/core/Prompter.h"
#include "apps/pimbr/import/ImportRecords.h"

namespace quenby::pimbr {

ImportDialog::ImportDialog(AddressBook& book, Prompter& prompter, int group, QWidget* parent) : QDialog(parent), m_book(book), m_prompter(prompter)
{
    setWindowTitle(QStringLiteral("住所録の取り込み"));
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    m_fileLabel = new QLabel(QStringLiteral("CSV ファイルまたは vCard ファイルを選んで下さい"), this);
    auto* choose = new QPushButton(QStringLiteral("ファイルを選ぶ..."), this);
    choose->setObjectName(QStringLiteral("chooseFile"));
    fileRow->addWidget(m_fileLabel, 1);
    fileRow->addWidget(choose);
    layout->addLayout(fileRow);

    // Row 0 holds a field box for each column; the file's first rows follow.
    m_preview = new QTableWidget(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_preview, 3);
    layout->addWidget(new QLabel(QStringLiteral("取り込めない行"), this));
    m_problems = new QListWidget(this);
    m_problems->setObjectName(QStringLiteral("problems"));
    layout->addWidget(m_problems, 1);

    auto* target = new QFormLayout;
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("group"));
    // Item data 0 stands for a new group. The enable rule and accept both test for that 0.
    m_group->addItem(QStringLiteral("新しいグループ"), 0);
    for (const Group& existing : book.groups())
        m_group->addItem(existing.name, existing.number);
    // findData gives -1 for a number not in the box, and std::max turns that into index 0, the
    // new-group item.
    m_group->setCurrentIndex(std::max(0, m_group->findData(group)));
    // The name counts only for a new group.
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] { m_newGroup->setEnabled(m_group->currentData().toInt() == 0); });
    m_newGroup = new QLineEdit(this);
    m_newGroup->setObjectName(QStringLiteral("newGroup"));
    m_newGroup->setPlaceholderText(QStringLiteral("新しいグループの名前"));
    // The index was set before the connection existed, so the starting enabled state is set here
    // by hand.
    m_newGroup->setEnabled(m_group->currentData().toInt() == 0);
    target->addRow(QStringLiteral("取り込み先"), m_group);
    target->addRow(QStringLiteral("新しいグループ名"), m_newGroup);
    layout->addLayout(target);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("取り込む"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ImportDialog::reject);
    connect(choose, &QPushButton::clicked, this, &ImportDialog::chooseFile);
}

void ImportDialog::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(this, windowTitle(), QString(),
                                                      QStringLiteral("住所録 (*.csv *.txt *.tsv *.vcf *.vcard);;すべてのファイル (*)"));
    if (!path.isEmpty())
        loadFile(path);
}

bool ImportDialog::loadFile(const QString& path)
{
    TableRead read = readAddressFile(path);
    m_preview->clear();
    m_fields.clear();
    m_problems->clear();
    if (read.error) {
        // With no table and no path, updateProblems shows nothing and accept refuses to import.
        // The error goes to both the label and the problem list.
        m_table = AddressTable();
        m_path.clear();
        m_fileLabel->setText(*read.error);
        m_problems->addItem(*read.error);
        return false;
    }
    m_table = std::move(read.table);
    m_path = path;
    // This gives, for example, "list.csv（UTF-8、120 行）", with the encoding taken from the read
    // table and the count covering all data rows, not just the preview.
    m_fileLabel->setText(QStringLiteral("%1（%2、%3 行）").arg(QFileInfo(path).fileName(), m_table.encoding).arg(m_table.rows.size()));
    // A name the user has already typed is kept. Otherwise the file's complete base name is used,
    // e.g. "club.members.csv" gives "club.members".
    if (m_newGroup->text().isEmpty())
        m_newGroup->setText(QFileInfo(path).completeBaseName());

    const int columns = int(m_table.header.size());
    // At most kPreviewRows rows are shown: a 3-row file shows 3, a 500-row file shows
    // kPreviewRows.
    const int rows = int(std::min<qsizetype>(kPreviewRows, m_table.rows.size()));
    m_preview->setColumnCount(columns);
    // One extra row holds the field boxes.
    m_preview->setRowCount(rows + 1);
    m_preview->setHorizontalHeaderLabels(m_table.header);
    QStringList rowLabels{QStringLiteral("項目")};
    for (int r = 0; r < rows; ++r)
        rowLabels << QString::number(m_table.lines.value(r));
    m_preview->setVerticalHeaderLabels(rowLabels);
    const QList<ImportField> recognised = recogniseColumns(m_table.header);
    for (int c = 0; c < columns; ++c) {
        auto* box = new QComboBox(m_preview);
        for (ImportField field : allFields())
            box->addItem(fieldCaption(field), int(field));
        // Columns beyond what recogniseColumns returned default to Ignore. A field missing from
        // the box falls back to its first item.
        box->setCurrentIndex(std::max(0, box->findData(int(recognised.value(c, ImportField::Ignore)))));
        connect(box, &QComboBox::currentIndexChanged, this, &ImportDialog::updateProblems);
        m_preview->setCellWidget(0, c, box);
        m_fields << box;
        for (int r = 0; r < rows; ++r)
            m_preview->setItem(r + 1, c, new QTableWidgetItem(m_table.rows[r].value(c)));
    }
    m_preview->resizeColumnsToContents();
    updateProblems();
    return true;
}

QList<ImportField> ImportDialog::mapping() const
{
    QList<ImportField> fields;
    // The list is in column order, since m_fields was filled column by column.
    for (const QComboBox* box : m_fields)
        fields << ImportField(box->currentData().toInt());
    return fields;
}

void ImportDialog::setMapping(int column, ImportField field)
{
    // An out-of-range column is ignored.
    if (column >= 0 && column < m_fields.size())
        m_fields[column]->setCurrentIndex(m_fields[column]->findData(int(field)));
}

void ImportDialog::updateProblems()
{
    m_problems->clear();
    // Without a loaded file the list stays empty.
    if (m_path.isEmpty())
        return;
    // The whole table is converted, so problems in rows beyond the preview are listed too.
    for (const RowProblem& problem : toRecords(m_table, mapping()).problems)
        m_problems->addItem(QStringLiteral("%1 行目：%2").arg(problem.line).arg(problem.reason));
}

void ImportDialog::accept()
{
    if (m_path.isEmpty()) {
        m_prompter.ask(windowTitle(), QStringLiteral("取り込むファイルを選んで下さい"), Prompter::Icon::Warning, Prompter::Buttons::Ok);
        return;
    }
    // The conversion is redone so the records match the mapping as it stands now.
    const ImportResult result = toRecords(m_table, mapping());
    // When no record converts, nothing is written and no new group is made.
    if (result.records.isEmpty()) {
        m_prompter.ask(windowTitle(), QStringLiteral("取り込めるあて先がありません"), Prompter::Icon::Warning, Prompter::Buttons::Ok);
        return;
    }
    QString error;
    int number = m_group->currentData().toInt();
    if (number == 0) {
        // A blank or whitespace-only name falls back to a fixed default name.
        const QString name = m_newGroup->text().trimmed().isEmpty() ? QStringLiteral("取り込み") : m_newGroup->text().trimmed();
        const std::optional<int> made = m_book.addGroup(name, &error);
        if (!made) {
            m_prompter.ask(windowTitle(), error, Prompter::Icon::Warning, Prompter::Buttons::Ok);
            return;
        }
        number = *made;
    }
    // The group, new or existing, gets all records in one call. On failure the dialog stays open
    // with the message.
    if (!m_book.addEntries(number, result.records, &error)) {
        m_prompter.ask(windowTitle(), error, Prompter::Icon::Warning, Prompter::Buttons::Ok);
        return;
    }
    m_importedGroup = number;
    // importedGroup and importedCount are read by the caller only after exec returns Accepted.
    m_importedCount = int(result.records.size());
    QDialog::accept();
}

}  // namespace quenby::pimbr
