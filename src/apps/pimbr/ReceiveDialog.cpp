/*
 * Shows the record Quenby handed over and lets the user save it into a chosen group, either as a
 * new entry or in place of an existing one. Changing the group reloads the entry list from the
 * book. Accepting writes through AddressBook at once and keeps the dialog open on any failure.
 */
#include "apps/pimbr/ReceiveDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "apps/pimbr/AddressBook.h"
#include "platform/core/Prompter.h"

namespace quenby::pimbr {

ReceiveDialog::ReceiveDialog(AddressBook& book, Prompter& prompter, const AddressRecord& record, int currentGroup, QWidget* parent)
    : QDialog(parent), m_book(book), m_prompter(prompter), m_record(record)
{
    setWindowTitle(QStringLiteral("あて先の保存"));
    auto* layout = new QVBoxLayout(this);
    QString shown;
    // Only the first kAddresseeValues values are shown, and empty ones are skipped so the label
    // has no blank lines.
    for (int i = 0; i < AddressRecord::kAddresseeValues; ++i) {
        if (!record.values[size_t(i)].isEmpty())
            shown += record.values[size_t(i)] + QLatin1Char('\n');
    }
    layout->addWidget(new QLabel(QStringLiteral("Quenby から受け取ったあて先を保存します。\n\n") + shown, this));

    auto* form = new QFormLayout;
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("group"));
    for (const Group& group : book.groups())
        m_group->addItem(group.name, group.number);
    // findData gives -1 when currentGroup is not listed (for example 0, meaning no group is
    // shown), so the first group is chosen instead.
    m_group->setCurrentIndex(std::max(0, m_group->findData(currentGroup)));
    form->addRow(QStringLiteral("グループ"), m_group);
    m_add = new QRadioButton(QStringLiteral("新しいあて先として追加"), this);
    m_add->setChecked(true);
    m_replace = new QRadioButton(QStringLiteral("次のあて先と置き換える"), this);
    m_replace->setObjectName(QStringLiteral("replace"));
    m_entry = new QComboBox(this);
    m_entry->setObjectName(QStringLiteral("entry"));
    form->addRow(m_add);
    form->addRow(m_replace, m_entry);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("保存"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ReceiveDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReceiveDialog::reject);
    // The index was set before this connection, so the initial fill has to be called by hand on
    // the next line.
    connect(m_group, &QComboBox::currentIndexChanged, this, &ReceiveDialog::fillEntries);
    fillEntries();
}

void ReceiveDialog::fillEntries()
{
    m_entry->clear();
    const int number = m_group->currentData().toInt();
    // Each item shows values[4] and values[1] and carries the entry's file name, which
    // replaceEntry uses to find the entry to overwrite.
    for (const Entry& entry : m_book.loadEntries(number).entries)
        m_entry->addItem(QStringLiteral("%1 %2").arg(entry.record.values[4], entry.record.values[1]), entry.fileName);
    // A group with no entries can only be added to; accept() also checks the count in case
    // "replace" stayed checked while disabled.
    m_replace->setEnabled(m_entry->count() > 0);
    m_entry->setEnabled(m_entry->count() > 0);
}

void ReceiveDialog::accept()
{
    // With no group to save into, the dialog warns and stays open.
    if (m_group->count() == 0) {
        m_prompter.ask(windowTitle(), QStringLiteral("保存先のグループがありません。先にグループを作成して下さい"), Prompter::Icon::Warning, Prompter::Buttons::Ok);
        return;
    }
    const int number = m_group->currentData().toInt();
    std::optional<QString> problem;
    if (m_replace->isChecked() && m_entry->count() > 0) {
        problem = m_book.replaceEntry(number, m_entry->currentData().toString(), m_record);
    } else {
        QString error;
        // addEntries reports failure through its return value and error text, while replaceEntry
        // returns the message itself; both end up in problem.
        if (!m_book.addEntries(number, {m_record}, &error))
            problem = error;
    }
    if (problem) {
        m_prompter.ask(windowTitle(), *problem, Prompter::Icon::Warning, Prompter::Buttons::Ok);
        return;
    }
    // Set only after a successful write, so savedGroup stays 0 after a failure or cancel.
    m_savedGroup = number;
    QDialog::accept();
}

}  // namespace quenby::pimbr
