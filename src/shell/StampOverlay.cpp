#include "shell/StampOverlay.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "document/AddressDocument.h"
#include "shell/ScreenMm.h"

namespace quenby {

namespace {
// A drag of this window's stamp carries no data another program could use.
const QString kStampDragFormat = QStringLiteral("application/x-quenby-stamp");

QPointF MmOf(const ScreenMm& mm, QPointF pixels)
{
    return QPointF(mm.xMm(int(std::lround(pixels.x()))), mm.yMm(int(std::lround(pixels.y()))));
}

// The preview shows the paper shrunk by its preview factor; the document keeps the stamp's
// place on the paper.
QRectF OnPreview(const QRectF& onPaper, double scale)
{
    return QRectF(onPaper.topLeft() * scale, onPaper.size() * scale);
}
}  // namespace

StampOverlay::StampOverlay(AddressDocument& document, QWidget& window, QLabel* picture2, QLabel* imageNenga)
    : m_document(document), m_window(window), m_picture2(picture2), m_imageNenga(imageNenga),
      m_image1(new QLabel(picture2))
{
    m_image1->hide();
}

void StampOverlay::watchDrops()
{
    m_image1->setFrameShape(QFrame::Box);
    m_image1->setLineWidth(1);
    m_image1->setCursor(Qt::OpenHandCursor);
    for (QWidget* target : {static_cast<QWidget*>(m_picture2), static_cast<QWidget*>(m_imageNenga),
                            static_cast<QWidget*>(m_image1)}) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
}

void StampOverlay::show()
{
    const StampImage& stamp = m_document.stamp();
    if (!stamp.shown) {
        m_image1->hide();
        return;
    }
    m_image1->setGeometry(ScreenMm(m_window).rect(OnPreview(stamp.place, m_document.PreviewScale())));
    // The picture is scaled once, to the size it is shown at. A stamp fits on the paper (the
    // document places no other), so that is never more than the preview.
    const QSize shown = m_image1->contentsRect().size().boundedTo(m_picture2->size());
    if (m_image1Picture != stamp.picture.cacheKey() || m_image1->pixmap().size() != shown) {
        m_image1->setPixmap(
            QPixmap::fromImage(stamp.picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        m_image1Picture = stamp.picture.cacheKey();
    }
    m_image1->show();
    m_image1->raise();
}

bool StampOverlay::eventFilter(QObject* watched, QEvent* event)
{
    const ScreenMm mm(m_window);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched != m_image1)
            return false;
        startDrag(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasFormat(kStampDragFormat) || !m_drag)
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(kStampDragFormat) || !m_drag)
            return false;
        const QPointF pointMm = MmOf(mm, drop->position());
        const double scale = m_document.PreviewScale();
        QPointF topLeft;  // on the preview
        if (watched == m_picture2)
            topLeft = m_drag->droppedOnPreview(pointMm);
        else if (watched == m_imageNenga)
            topLeft = m_drag->droppedOnNewYearCard(StampDrag::units(pointMm));
        else
            topLeft = m_drag->droppedOnStamp(m_document.stamp().place.topLeft() * scale, StampDrag::units(pointMm));
        m_document.moveStamp(topLeft / scale);
        drop->acceptProposedAction();
        return true;
    }
    default: return false;
    }
}

void StampOverlay::startDrag(QPoint grabPixels)
{
    m_drag = StampDrag(MmOf(ScreenMm(m_window), grabPixels));
    // The outline of the stamp follows the pointer, held where it was grabbed.
    QPixmap outline(m_image1->size());
    outline.fill(Qt::transparent);
    {
        QPainter p(&outline);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(outline.rect().adjusted(0, 0, -1, -1));
    }
    auto* move = new QDrag(m_image1);
    auto* data = new QMimeData;
    data->setData(kStampDragFormat, QByteArray());
    move->setMimeData(data);
    move->setPixmap(outline);
    move->setHotSpot(grabPixels);
    move->exec(Qt::MoveAction);
    m_drag.reset();
}

}  // namespace quenby
