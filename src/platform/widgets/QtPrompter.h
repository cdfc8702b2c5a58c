#pragma once

#include "platform/Prompter.h"

class QWidget;

namespace quenby {

class QtPrompter : public Prompter {
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
    Answer askWithDefault(const QString& title, const QString& text, Icon icon, Buttons buttons,
                          DefaultButton defaultButton) override;

private:
    QWidget* m_parent = nullptr;
};

}  // namespace quenby
