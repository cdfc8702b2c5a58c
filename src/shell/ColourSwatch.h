#pragma once

#include <QLabel>

namespace quenby {

// A clickable patch of colour holding a Windows colour value (0 black, 255 red). Setting the
// colour from code raises nothing; a click reports itself and leaves the colour to the owner.
class ColourSwatch : public QLabel {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    int colour() const { return m_colour; }
    void setColour(int windowsColour);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_colour = -1;
};

}  // namespace quenby
