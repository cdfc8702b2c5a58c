#include "shell/ScreenMm.h"

#include <QWidget>
#include <QtMath>

namespace quenby {

namespace {
constexpr double kMmPerInch = 25.4;
}

ScreenMm::ScreenMm(const QWidget& widget) : m_dpiX(widget.logicalDpiX()), m_dpiY(widget.logicalDpiY()) {}

int ScreenMm::x(double mm) const
{
    return qRound(mm * m_dpiX / kMmPerInch);
}

int ScreenMm::y(double mm) const
{
    return qRound(mm * m_dpiY / kMmPerInch);
}

QSize ScreenMm::size(double widthMm, double heightMm) const
{
    return {x(widthMm), y(heightMm)};
}

QRect ScreenMm::rect(double leftMm, double topMm, double widthMm, double heightMm) const
{
    // Both edges are rounded, so neighbouring elements that share an edge in millimetres also
    // share it in pixels.
    const int left = x(leftMm);
    const int top = y(topMm);
    return QRect(left, top, x(leftMm + widthMm) - left, y(topMm + heightMm) - top);
}

double ScreenMm::xMm(int px) const
{
    return px * kMmPerInch / m_dpiX;
}

double ScreenMm::yMm(int px) const
{
    return px * kMmPerInch / m_dpiY;
}

}  // namespace quenby
