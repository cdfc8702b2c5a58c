#include "shell/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quenby {

namespace {

// A printer seen from the front, on a 24 x 24 grid: the paper going in at the top, the body,
// the printed sheet coming out at the bottom with lines of an address on it.
void drawPrinter(QPainter& p)
{
    const QColor ink(40, 40, 40);
    const QColor body(232, 232, 226);
    const QColor paper(255, 255, 255);
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    p.setBrush(paper);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 1.5, 1.5);
    p.setBrush(QColor(90, 170, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(18.5, 11.5), 1, 1);
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(paper);
    p.drawRect(QRectF(6.5, 14.5, 11, 7.5));
    p.setPen(QPen(QColor(214, 40, 40), 1));
    p.drawLine(QPointF(14.5, 16.5), QPointF(14.5, 20.5));
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(12, 16.5), QPointF(12, 20.5));
    p.drawLine(QPointF(9.5, 17.5), QPointF(9.5, 20.5));
}

// A gear: eight teeth around a ring, on the same 24 x 24 grid.
void drawGear(QPainter& p)
{
    const QColor ink(40, 40, 40);
    const QPointF centre(12, 12);
    QPainterPath gear;
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath one;
        one.addRoundedRect(QRectF(10, 1.5, 4, 6), 1, 1);
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(45.0 * tooth);
        turn.translate(-centre.x(), -centre.y());
        gear = gear.united(turn.map(one));
    }
    QPainterPath body;
    body.addEllipse(centre, 8, 8);
    gear = gear.united(body);
    QPainterPath hole;
    hole.addEllipse(centre, 3.2, 3.2);
    gear = gear.subtracted(hole);
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(232, 232, 226));
    p.drawPath(gear);
}

// An open book with a question mark over it.
void drawHelp(QPainter& p)
{
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255));
    QPainterPath book;
    book.moveTo(12, 12);
    book.cubicTo(9, 10, 5, 10, 2.5, 11);
    book.lineTo(2.5, 21.5);
    book.cubicTo(5, 20.5, 9, 20.5, 12, 22.5);
    book.cubicTo(15, 20.5, 19, 20.5, 21.5, 21.5);
    book.lineTo(21.5, 11);
    book.cubicTo(19, 10, 15, 10, 12, 12);
    p.drawPath(book);
    p.drawLine(QPointF(12, 12), QPointF(12, 22.5));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(QColor(40, 110, 200));
    p.drawText(QRectF(6, -0.5, 12, 11), Qt::AlignCenter, QStringLiteral("?"));
}

QPen InkPen(double width = 1.2)
{
    return QPen(QColor(40, 40, 40), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A globe: a circle with its equator and meridians, the maker's pages on the web.
void drawGlobe(QPainter& p)
{
    p.setPen(InkPen());
    p.setBrush(QColor(170, 210, 240));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 4, 9.5);
    p.drawLine(QPointF(12, 2.5), QPointF(12, 21.5));
    p.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
    p.drawLine(QPointF(4, 7), QPointF(20, 7));
    p.drawLine(QPointF(4, 17), QPointF(20, 17));
}

// An address book: a closed book with index tabs and a card on its cover.
void drawAddressBook(QPainter& p)
{
    p.setPen(InkPen());
    p.setBrush(QColor(200, 120, 60));
    p.drawRoundedRect(QRectF(4, 2.5, 14, 19), 1.5, 1.5);
    p.setBrush(QColor(250, 220, 120));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(18, 4.5 + 5.5 * i, 2.5, 4));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(7, 6, 8, 6));
    p.setPen(InkPen(1));
    p.drawLine(QPointF(8.5, 8), QPointF(13.5, 8));
    p.drawLine(QPointF(8.5, 10), QPointF(12, 10));
}

// A red stamp impression in a frame, as an enclosure stamp on an envelope looks.
void drawStamp(QPainter& p)
{
    const QColor red(200, 40, 40);
    p.setPen(QPen(red, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(3, 6, 18, 12));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(8);
    p.setFont(font);
    p.drawText(QRectF(3, 6, 18, 12), Qt::AlignCenter, QStringLiteral("在中"));
}

// The postal mark over a magnifying glass: the postal-code search.
void drawPostalCode(QPainter& p)
{
    p.setPen(QPen(QColor(200, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 4), QPointF(13, 4));
    p.drawLine(QPointF(3, 7), QPointF(13, 7));
    p.drawLine(QPointF(8, 7), QPointF(8, 14));
    p.setPen(InkPen(1.6));
    p.setBrush(QColor(255, 255, 255, 180));
    p.drawEllipse(QPointF(14, 14), 5, 5);
    p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
}

// A cross: close the panel.
void drawClose(QPainter& p)
{
    p.setPen(QPen(QColor(230, 230, 230), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

// A stack of postcards, the top one with its red code boxes: print the whole group.
void drawPrintGroup(QPainter& p)
{
    p.setPen(InkPen());
    p.setBrush(QColor(255, 255, 255));
    for (int card = 2; card >= 0; --card)
        p.drawRect(QRectF(4.5 + 2.5 * card, 2.5 + 2.5 * card, 12, 16));
    p.setPen(QPen(QColor(214, 40, 40), 0.8));
    p.setBrush(Qt::NoBrush);
    for (int box = 0; box < 3; ++box)
        p.drawRect(QRectF(5.8 + 2.8 * box, 4, 2.2, 3));
}

// An arrowhead pointing left (the previous entry) or right (the next).
void drawArrow(QPainter& p, bool right)
{
    p.setPen(InkPen());
    p.setBrush(QColor(90, 170, 90));
    QPolygonF arrow{QPointF(16, 4), QPointF(6, 12), QPointF(16, 20)};
    if (right)
        arrow = QTransform(-1, 0, 0, 1, 24, 0).map(arrow);
    p.drawPolygon(arrow);
}

// A file drawer with an arrow going into it (save the sender) or coming out of it (recall one).
void drawSenderDrawer(QPainter& p, bool into)
{
    p.setPen(InkPen());
    p.setBrush(QColor(250, 220, 120));
    p.drawRect(QRectF(3, 12.5, 18, 9));
    p.drawLine(QPointF(9, 16.5), QPointF(15, 16.5));
    p.setPen(QPen(QColor(40, 110, 200), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(12, 2.5), QPointF(12, 10.5));
    const double tip = into ? 10.5 : 2.5;
    const double back = into ? 7 : 6;
    p.drawPolyline(QPolygonF{QPointF(8.5, back), QPointF(12, tip), QPointF(15.5, back)});
}

}  // namespace

PictureButton::PictureButton(Picture picture, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), m_picture(picture)
{
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

QSize PictureButton::sizeHint() const
{
    return QSize(32, 32);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    p.translate((width() - side) / 2, (height() - side) / 2);
    p.scale(side / 24, side / 24);
    if (isDown())
        p.translate(0.5, 0.5);
    switch (m_picture) {
    case Picture::Print: drawPrinter(p); break;
    case Picture::Settings: drawGear(p); break;
    case Picture::Help: drawHelp(p); break;
    case Picture::HomePage: drawGlobe(p); break;
    case Picture::AddressBook: drawAddressBook(p); break;
    case Picture::Stamp: drawStamp(p); break;
    case Picture::PostalCode: drawPostalCode(p); break;
    case Picture::Close: drawClose(p); break;
    case Picture::PrintGroup: drawPrintGroup(p); break;
    case Picture::Previous: drawArrow(p, false); break;
    case Picture::Next: drawArrow(p, true); break;
    case Picture::SaveSender: drawSenderDrawer(p, true); break;
    case Picture::RecallSender: drawSenderDrawer(p, false); break;
    }
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    emit hovered();
}

void PictureButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    emit left();
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // A pressed button holds the mouse, so it hears the moves off it too; no leave comes
    // until the button is released.
    if (rect().contains(event->position().toPoint()))
        emit hovered();
    else
        emit left();
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed |= event->button();
    setDown(true);
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed.testFlag(event->button());
    m_pressed &= ~event->button();
    if (m_pressed == Qt::NoButton)
        setDown(false);
    event->accept();
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit command(event->button(), event->modifiers());
}

}  // namespace quenby
