#pragma once

#include <QFrame>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quenby {

class PictureButton;

// The settings panel: the button that opens the print-position adjustment, the switch that
// keeps vertical writing from turning digits into kanji numerals and the hidden postal-code
// option.
class PictureOption : public QFrame {
    Q_OBJECT
public:
    explicit PictureOption(QWidget* parent);

    QPushButton* CommandAdjust() const { return m_commandAdjust; }
    PictureButton* CommandOption6() const { return m_close; }
    QLabel* LabelVVer1() const { return m_title; }
    QCheckBox* CheckAutoKanjiCancel() const { return m_checkAutoKanjiCancel; }
    QCheckBox* CheckTalrPos() const { return m_checkTalrPos; }

private:
    QLabel* m_title;
    PictureButton* m_close;
    QLabel* m_note;
    QPushButton* m_commandAdjust;
    QCheckBox* m_checkAutoKanjiCancel;
    QCheckBox* m_checkTalrPos;
};

}  // namespace quenby
