#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

class QWidget;

namespace quenby {

// Millimetres of the screen, the unit in which the main window and its panels are laid out,
// turned into pixels through the screen's logical resolution.
class ScreenMm {
public:
    explicit ScreenMm(const QWidget& widget);
    ScreenMm(double dpiX, double dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}

    int x(double mm) const;
    int y(double mm) const;
    QSize size(double widthMm, double heightMm) const;
    QRect rect(double leftMm, double topMm, double widthMm, double heightMm) const;
    QRect rect(const QRectF& mm) const { return rect(mm.left(), mm.top(), mm.width(), mm.height()); }
    double xMm(int px) const;
    double yMm(int px) const;

private:
    double m_dpiX;
    double m_dpiY;
};

}  // namespace quenby
