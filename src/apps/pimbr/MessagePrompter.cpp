/*
 * Shows a Prompter question as a modal QMessageBox over m_parent. It maps the icon and button set
 * onto Qt's, and maps the button pressed back to an Answer.
 */
#include "apps/pimbr/MessagePrompter.h"

#include <QMessageBox>

namespace quenby::pimbr {

Prompter::Answer MessagePrompter::ask(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    // With Icon::None the box keeps its default, which shows no icon.
    case Icon::None: break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Any other result, such as Ok or a close without a button, counts as the refusing answer for
    // Yes/No and Ok/Cancel boxes, and as Ok for an Ok box.
    default: return buttons == Buttons::YesNo ? Answer::No : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok;
    }
}

}  // namespace quenby::pimbr
