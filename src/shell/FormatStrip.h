#pragma once

#include <QFrame>
#include <array>

class QComboBox;
class QRadioButton;

namespace quenby {

// The format strip of the main window: writing direction, paper, font and size class. It only
// holds the inputs; the main window reacts to them.
class FormatStrip : public QFrame {
    Q_OBJECT
public:
    explicit FormatStrip(QWidget* parent);

    QComboBox* Combo1() const { return m_combo1; }
    QComboBox* ComboP() const { return m_comboP; }
    QComboBox* ComboFont() const { return m_comboFont; }
    QRadioButton* Option1(int i) const { return m_option1.at(size_t(i)); }

private:
    QComboBox* m_combo1;
    QComboBox* m_comboP;
    QComboBox* m_comboFont;
    std::array<QRadioButton*, 3> m_option1{};
};

}  // namespace quenby
