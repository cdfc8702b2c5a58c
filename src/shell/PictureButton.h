#pragma once

#include <QAbstractButton>

namespace quenby {

// A command of the window as a picture with a tooltip. The picture is drawn as vector shapes at
// the button's size, so it is sharp on every screen. A command runs when a mouse button pressed
// on the picture is released on it, whichever button it was.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Picture { Print, Settings, Help, HomePage, AddressBook, Stamp, PostalCode, Close, PrintGroup, Previous, Next,
                         SaveSender, RecallSender };

    PictureButton(Picture picture, const QString& toolTip, QWidget* parent);

    QSize sizeHint() const override;

signals:
    // The button released and the keyboard's modifiers at that moment.
    void command(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The mouse pointer moved over the button.
    void hovered();
    // The pointer is no longer over the button: it left it (the window, perhaps, at once), or
    // a press was dragged off it.
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Picture m_picture;
    Qt::MouseButtons m_pressed;
};

}  // namespace quenby
