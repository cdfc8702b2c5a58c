#pragma once

#include <QFrame>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quenby {

// The settings panel: the button that opens the print-position adjustment, the switch that
// keeps vertical writing from turning digits into kanji numerals, the hidden postal-code option
// and the hidden current-offset values that the layouts and the printer set-up read.
class PictureOption : public QFrame {
    Q_OBJECT
public:
    explicit PictureOption(QWidget* parent);

    QPushButton* CommandAdjust() const { return m_commandAdjust; }
    QToolButton* CommandOption6() const { return m_close; }
    QCheckBox* CheckAutoKanjiCancel() const { return m_checkAutoKanjiCancel; }
    QCheckBox* CheckTalrPos() const { return m_checkTalrPos; }
    // 0..2: the current paper's vertical, horizontal and sender offsets; 3: its flap length.
    QLineEdit* TextIchi(int i) const { return m_textIchi.at(size_t(i)); }

private:
    QLabel* m_title;
    QToolButton* m_close;
    QLabel* m_note;
    QPushButton* m_commandAdjust;
    QCheckBox* m_checkAutoKanjiCancel;
    QCheckBox* m_checkTalrPos;
    std::array<QLineEdit*, 4> m_textIchi{};
};

}  // namespace quenby
