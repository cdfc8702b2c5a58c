#pragma once

#include "platform/core/Prompter.h"

class QWidget;

namespace quenby::pimbr {

// The address book's message boxes: QMessageBox over a parent window.
class MessagePrompter : public Prompter {
public:
    explicit MessagePrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override;

private:
    QWidget* m_parent;
};

}  // namespace quenby::pimbr
