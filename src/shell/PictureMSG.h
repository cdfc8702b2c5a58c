#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace quenby {

// The message panel shown before printing on the square envelope no. 2, which is too tall for
// most printers unless its flap is folded in. It stays until its "×" is clicked.
class PictureMSG : public QFrame {
    Q_OBJECT
public:
    explicit PictureMSG(QWidget* parent);

    QLabel* LabelIbai() const { return m_labelIbai; }
    QPushButton* CommandMSG() const { return m_commandMsg; }

private:
    QLabel* m_labelIbai;
    QPushButton* m_commandMsg;
};

}  // namespace quenby
