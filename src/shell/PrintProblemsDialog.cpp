/*
 * Builds the dialog from the problems in their given order, one list row per problem, so a row
 * number is also an index into m_problems. The show button exists only when some problem has a
 * position above 0 and a ShowEntry was given. That button and a double-click both go through
 * showChosenEntry. Print accepts, stop rejects, and ask runs the dialog modally.
 */
#include "shell/PrintProblemsDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "print/FormPrt.h"

namespace quenby {

PrintProblemsDialog::PrintProblemsDialog(const QList<PrintProblem>& problems, ShowEntry showEntry, QWidget* parent)
    : QDialog(parent), m_problems(problems), m_showEntry(std::move(showEntry))
{
    setWindowTitle(FormPrt::kCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("印刷の前の確認で、次の問題が見つかりました。"), this));
    m_list = new QListWidget(this);
    for (const PrintProblem& problem : m_problems)
        m_list->addItem(problem.line());
    m_list->setMinimumWidth(480);
    layout->addWidget(m_list);

    auto* buttons = new QHBoxLayout;
    // A position above 0 marks a group entry. Without one, no show button is made and showButton()
    // stays null.
    const bool ofAGroup = std::any_of(m_problems.begin(), m_problems.end(), [](const auto& p) { return p.position > 0; });
    if (ofAGroup && m_showEntry) {
        m_show = new QPushButton(kShowCaption, this);
        // Otherwise the button would take Enter whenever it had the focus, instead of the stop
        // button.
        m_show->setAutoDefault(false);
        buttons->addWidget(m_show);
        connect(m_show, &QPushButton::clicked, this, &PrintProblemsDialog::showChosenEntry);
        connect(m_list, &QListWidget::itemDoubleClicked, this, &PrintProblemsDialog::showChosenEntry);
        // Enabled only for a row of a group entry. Row -1, with nothing current, disables it.
        connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
            m_show->setEnabled(row >= 0 && m_problems.at(row).position > 0);
        });
        // Set after the connect, so that moving to the first row sets the button's state for that
        // row.
        m_list->setCurrentRow(0);
    }
    buttons->addStretch();
    m_print = new QPushButton(kPrintCaption, this);
    m_stop = new QPushButton(kStopCaption, this);
    // Enter stops: a spoiled card costs more than a second try.
    m_stop->setDefault(true);
    buttons->addWidget(m_print);
    buttons->addWidget(m_stop);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_stop, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintProblemsDialog::showChosenEntry()
{
    const int row = m_list->currentRow();
    // A double-click is not gated by the button's state, so a row without a group entry, or no row
    // at all, is turned away here.
    if (row < 0 || !m_showEntry || m_problems.at(row).position <= 0)
        return;
    m_showEntry(m_problems.at(row).position);
}

bool PrintProblemsDialog::ask(QWidget* parent, const QList<PrintProblem>& problems, ShowEntry showEntry)
{
    PrintProblemsDialog dialog(problems, std::move(showEntry), parent);
    // Escape or closing the window also rejects, so anything but the print button gives false.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace quenby
