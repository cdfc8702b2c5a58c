#include "shell/HoverHighlight.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>

#include "shell/PictureButton.h"

namespace quenby {

HighlightShape::HighlightShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void HighlightShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The window's backing store is an image, where the raster operations apply; a device that
    // lacks them gets a translucent yellow instead.
    if (p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.fillRect(rect(), QColor::fromRgb(kTint));
    } else {
        p.fillRect(rect(), QColor(255, 255, 0, 80));
    }
}

HoverHighlight::HoverHighlight(QObject* parent) : QObject(parent) {}

void HoverHighlight::watch(PictureButton* button, int container)
{
    connect(button, &PictureButton::hovered, this, [this, button, container] { highlight(button, container); });
    connect(button, &PictureButton::left, this, &HoverHighlight::hide);
    connect(button, &PictureButton::command, this, &HoverHighlight::hide);
}

void HoverHighlight::watchInside(PictureButton* button, int k)
{
    connect(button, &PictureButton::hovered, this, [this, button, k] { highlightInside(button, k); });
    connect(button, &PictureButton::left, this, &HoverHighlight::hide);
    connect(button, &PictureButton::command, this, &HoverHighlight::hide);
}

void HoverHighlight::hideOver(QWidget* surface)
{
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
}

void HoverHighlight::hide()
{
    if (QWidget* shape = m_shapes.value(m_highlightIndex))
        shape->hide();
}

void HoverHighlight::highlight(PictureButton* button, int k)
{
    QWidget* current = m_shapes.value(k);
    // Every move over the button reports it; only a new place needs work.
    if (k == m_highlightIndex && current && current->isVisible() && current->geometry() == button->geometry())
        return;
    if (k != m_highlightIndex)
        hide();
    m_highlightIndex = k;
    QWidget*& shape = m_shapes[k];
    // A container's buttons share its shape, made in the container at the first hover.
    if (!shape)
        shape = new HighlightShape(button->parentWidget());
    shape->setGeometry(button->geometry());
    // Just in front of the button, and behind whatever lies in front of the button.
    shape->stackUnder(button);
    button->stackUnder(shape);
    shape->show();
}

void HoverHighlight::highlightInside(PictureButton* button, int k)
{
    QWidget*& shape = m_shapes[k];
    if (k == m_highlightIndex && shape && shape->isVisible())
        return;
    hide();
    m_highlightIndex = k;
    if (!shape)
        shape = new HighlightShape(button);
    shape->setGeometry(button->contentsRect());
    shape->show();
}

bool HoverHighlight::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        hide();
    return QObject::eventFilter(watched, event);
}

}  // namespace quenby
