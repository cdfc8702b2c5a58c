/*
 * Shows a modal Qt message box for each Prompter question and maps the button pressed back to an
 * Answer. askWithDefault turns the icon and button set into Qt's, picks the default button, widens
 * the box to fit its title and runs it; ask does the same with the first button as default.
 * loadJapaneseButtons installs Qt's qtbase translation so that the standard buttons read in
 * Japanese.
 */
#include "platform/widgets/QtPrompter.h"

#include <QApplication>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTranslator>

namespace quenby {

Prompter::Answer QtPrompter::ask(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    return askWithDefault(title, text, icon, buttons, DefaultButton::First);
}

Prompter::Answer QtPrompter::askWithDefault(const QString& title, const QString& text, Icon icon, Buttons buttons,
                                            DefaultButton defaultButton)
{
    // The box is parented to the widget given to setParentWidget, or to none when that was never
    // called.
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
    // Every button set has a first button and at most a second one; Ok alone leaves second as
    // NoButton.
    QMessageBox::StandardButton first = QMessageBox::Ok;
    QMessageBox::StandardButton second = QMessageBox::NoButton;
    switch (buttons) {
    case Buttons::Ok: break;
    case Buttons::YesNo: first = QMessageBox::Yes; second = QMessageBox::No; break;
    case Buttons::OkCancel: second = QMessageBox::Cancel; break;
    }
    box.setStandardButtons(first | second);
    // The second button becomes the default only when it is asked for and exists; for an Ok-only
    // box, Second falls back to Ok.
    box.setDefaultButton(defaultButton == DefaultButton::Second && second != QMessageBox::NoButton ? second : first);
    // A window manager cuts a title wider than its window: the box takes the title's width, with
    // room for the frame's icon and buttons. A message box keeps its own minimum width, so the
    // width goes in as a spacer across its layout.
    const int titleWidth = box.fontMetrics().horizontalAdvance(title) + 140;
    // If the box's layout is not a grid, no spacer is added and the box keeps Qt's width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Any other result, such as closing an Ok-only box, reads as Ok.
    default: return Answer::Ok;
    }
}

bool QtPrompter::loadJapaneseButtons(QApplication& app)
{
    // The translator is parented to the application, which then owns it; it is deleted here only
    // when loading fails.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

}  // namespace quenby
