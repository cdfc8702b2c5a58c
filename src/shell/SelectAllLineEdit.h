#pragma once

#include <QLineEdit>

namespace quenby {

// A single-line input that selects its whole text whenever it gains the focus, however the
// focus came (tab, Enter-key order, program), so typing replaces the old value.
class SelectAllLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace quenby
