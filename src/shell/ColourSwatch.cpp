/*
 * Shows a Windows colour value as the label's background and reports clicks that end inside the
 * swatch.
 */
#include "shell/ColourSwatch.h"

#include <QMouseEvent>

namespace quenby {

ColourSwatch::ColourSwatch(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    // m_colour starts at -1, so this call is not skipped as unchanged and paints the swatch black.
    setColour(0);
}

void ColourSwatch::setColour(int windowsColour)
{
    if (windowsColour == m_colour)
        return;
    m_colour = windowsColour;
    // A Windows colour value is 0x00BBGGRR.
    const QColor colour(windowsColour & 0xFF, (windowsColour >> 8) & 0xFF, (windowsColour >> 16) & 0xFF);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the swatch and released outside it raises nothing.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace quenby
