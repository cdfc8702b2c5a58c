#include "platform/widgets/QtPrompter.h"

#include <QMessageBox>

namespace quenby {

Prompter::Answer QtPrompter::ask(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    return askWithDefault(title, text, icon, buttons, DefaultButton::First);
}

Prompter::Answer QtPrompter::askWithDefault(const QString& title, const QString& text, Icon icon, Buttons buttons,
                                            DefaultButton defaultButton)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButton first = QMessageBox::Ok;
    QMessageBox::StandardButton second = QMessageBox::NoButton;
    switch (buttons) {
    case Buttons::Ok: break;
    case Buttons::YesNo: first = QMessageBox::Yes; second = QMessageBox::No; break;
    case Buttons::OkCancel: second = QMessageBox::Cancel; break;
    }
    box.setStandardButtons(first | second);
    box.setDefaultButton(defaultButton == DefaultButton::Second && second != QMessageBox::NoButton ? second : first);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
    }
}

}  // namespace quenby
