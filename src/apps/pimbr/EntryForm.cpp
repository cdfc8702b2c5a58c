#include "apps/pimbr/EntryForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "apps/pimbr/AddressCheck.h"
#include "postal/PostalIndex.h"

namespace quenby::pimbr {

EntryForm::EntryForm(const postal::PostalIndex* index, QWidget* parent) : QWidget(parent), m_index(index)
{
    // labels has one caption for each addressee value, indexed by i. Indexes 4 and 5 are the two
    // names, each with an honorific combo on its row.
    static const char* const labels[] = {"郵便番号", "住所1", "住所2", "住所3", "氏名", "連名"};
    auto* layout = new QFormLayout(this);
    for (int i = 0; i < AddressRecord::kAddresseeValues; ++i) {
        m_values[size_t(i)] = new QLineEdit(this);
        m_values[size_t(i)]->setObjectName(QStringLiteral("value%1").arg(i));
        if (i == 4 || i == 5) {
            auto* row = new QHBoxLayout;
            // The honorific combos are numbered 0 and 1, matching name values 4 and 5.
            m_honorifics[size_t(i - 4)] = new QComboBox(this);
            QComboBox* combo = m_honorifics[size_t(i - 4)];
            combo->setObjectName(QStringLiteral("honorific%1").arg(i - 4));
            combo->setEditable(true);
            // The empty item lets the user pick no honorific. Because the combo is editable, any
            // other text may be typed as well.
            combo->addItems({QStringLiteral("様"), QStringLiteral("殿"), QStringLiteral("御中"), QStringLiteral("先生"), QString()});
            combo->setToolTip(QStringLiteral("空欄は敬称なし"));
            row->addWidget(m_values[size_t(i)], 3);
            row->addWidget(combo, 1);
            layout->addRow(QString::fromUtf8(labels[i]), row);
        } else {
            layout->addRow(QString::fromUtf8(labels[i]), m_values[size_t(i)]);
        }
        if (i == 0) {
            m_offer = new QPushButton(this);
            m_offer->setObjectName(QStringLiteral("offer"));
            m_offer->setVisible(false);
            layout->addRow(QString(), m_offer);
        }
        if (i == 1) {
            m_mismatch = new QLabel(QStringLiteral("郵便番号と住所が一致しません"), this);
            m_mismatch->setStyleSheet(QStringLiteral("color: #c00000;"));
            m_mismatch->setVisible(false);
            layout->addRow(QString(), m_mismatch);
        }
    }
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("上書き保存"), this);
    save->setObjectName(QStringLiteral("save"));
    auto* add = new QPushButton(QStringLiteral("新規追加"), this);
    add->setObjectName(QStringLiteral("add"));
    buttons->addWidget(save);
    buttons->addWidget(add);
    layout->addRow(buttons);
    connect(save, &QPushButton::clicked, this, &EntryForm::saveRequested);
    connect(add, &QPushButton::clicked, this, &EntryForm::addRequested);

    connect(m_values[0], &QLineEdit::textChanged, this, &EntryForm::codeChanged);
    connect(m_values[1], &QLineEdit::textChanged, this, &EntryForm::checkAddress);
    connect(m_offer, &QPushButton::clicked, this, [this] {
        if (!m_offered.isEmpty())
            m_values[1]->setText(m_offered);
    });
}

void EntryForm::setRecord(const AddressRecord& record)
{
    // The record is kept whole so that record() can return its values beyond the six shown ones
    // unchanged.
    m_base = record;
    for (int i = 0; i < AddressRecord::kAddresseeValues; ++i)
        m_values[size_t(i)]->setText(record.values[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        m_honorifics[size_t(i)]->setCurrentText(record.honorifics[size_t(i)]);
    // A loaded record may already hold a code. Running the lookup here shows the offer and the
    // mismatch mark at once, without waiting for an edit.
    codeChanged();
}

AddressRecord EntryForm::record() const
{
    AddressRecord record = m_base;
    for (int i = 0; i < AddressRecord::kAddresseeValues; ++i)
        record.values[size_t(i)] = m_values[size_t(i)]->text();
    for (int i = 0; i < 2; ++i)
        record.honorifics[size_t(i)] = m_honorifics[size_t(i)]->currentText().trimmed();
    record.textEnd = true;
    return record;
}

void EntryForm::clear()
{
    setRecord(AddressRecord());
}

void EntryForm::codeChanged()
{
    // The offer is cleared first, so a code that is no longer whole or known leaves nothing
    // offered.
    m_offered.clear();
    const QString digits = PostalCodeDigits(m_values[0]->text());
    if (m_index && !digits.isEmpty()) {
        const QList<qsizetype> found = m_index->lookup(digits);
        // Only the first place the index finds for the code is offered, even when the code covers
        // several.
        if (!found.isEmpty())
            m_offered = m_index->entry(found.first()).address();
    }
    m_offer->setVisible(!m_offered.isEmpty() && m_values[1]->text() != m_offered);
    m_offer->setText(QStringLiteral("住所に入れる：%1").arg(m_offered));
    checkAddress();
}

void EntryForm::checkAddress()
{
    const bool mismatch = AddressDisagrees(m_index, m_values[0]->text(), m_values[1]->text());
    m_mismatch->setVisible(mismatch);
    // The same condition drives both the label and the red background, so they always show
    // together.
    m_values[1]->setStyleSheet(mismatch ? QStringLiteral("background: #ffe0e0;") : QString());
    m_offer->setVisible(!m_offered.isEmpty() && m_values[1]->text() != m_offered);
}

}  // namespace quenby::pimbr
