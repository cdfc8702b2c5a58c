#pragma once

#include "platform/core/Prompter.h"

class QApplication;
class QWidget;

namespace quenby {

// Message boxes of the desktop. The buttons speak the program's language once Qt's Japanese
// translation is loaded (はい, いいえ, キャンセル), and a box is wide enough for its title.
class QtPrompter : public Prompter {
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
    Answer askWithDefault(const QString& title, const QString& text, Icon icon, Buttons buttons,
                          DefaultButton defaultButton) override;

    // Loads Qt's own Japanese texts into the application; false when they are not installed.
    static bool loadJapaneseButtons(QApplication& app);

private:
    QWidget* m_parent = nullptr;
};

}  // namespace quenby
