#pragma once

#include <QDialog>
#include <QList>
#include <functional>

#include "print/PrintCheck.h"

class QListWidget;
class QPushButton;

namespace quenby {

// What the check before printing found, in one dialog: a line per problem (for a group's entry,
// its place in the group and its name first), "印刷する" to print all the same and "中止" to
// print nothing. For a group, "この宛先を表示" steps the preview to the chosen line's entry.
class PrintProblemsDialog final : public QDialog {
    Q_OBJECT
public:
    static inline const QString kPrintCaption = QStringLiteral("印刷する");
    static inline const QString kStopCaption = QStringLiteral("中止");
    static inline const QString kShowCaption = QStringLiteral("この宛先を表示");

    // Told the place in the group (from 1) of the entry to show.
    using ShowEntry = std::function<void(int position)>;

    PrintProblemsDialog(const QList<PrintProblem>& problems, ShowEntry showEntry, QWidget* parent);

    // Shows the dialog and waits: true to print.
    static bool ask(QWidget* parent, const QList<PrintProblem>& problems, ShowEntry showEntry = {});

    QListWidget* problemList() const { return m_list; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* stopButton() const { return m_stop; }
    // Null for a single print.
    QPushButton* showButton() const { return m_show; }

private:
    void showChosenEntry();

    QList<PrintProblem> m_problems;
    ShowEntry m_showEntry;
    QListWidget* m_list;
    QPushButton* m_print;
    QPushButton* m_stop;
    QPushButton* m_show = nullptr;
};

}  // namespace quenby
