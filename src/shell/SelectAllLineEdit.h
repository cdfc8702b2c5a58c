#pragma once

#include <QLineEdit>

namespace quenby {

// A single-line input that selects its whole text whenever it is given the focus (tab, Enter-key
// order, program, a click), so typing replaces the old value. A click into an input that has the
// focus already places the caret as usual, and the focus that returns with its window leaves the
// caret where it was.
class SelectAllLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The click that gave the focus is still going on: its press and release would otherwise
    // place the caret over the selection.
    bool m_focusedByClick = false;
};

}  // namespace quenby
