#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

#include "document/StampImage.h"

class QLabel;
class QWidget;

namespace quenby {

class AddressDocument;

// The stamp-text image over the preview, Image1: shown where the document places it, and moved
// by dragging it with the mouse onto the preview, the New Year card's face or itself.
class StampOverlay : public QObject {
    Q_OBJECT
public:
    // Makes Image1 on the preview, in front of what the preview holds so far.
    StampOverlay(AddressDocument& document, QWidget& window, QLabel* picture2, QLabel* imageNenga);

    QLabel* Image1() const { return m_image1; }
    // The preview, the New Year card's face and Image1 take the stamp's drops from now on; made
    // after the hover highlight watches the preview, so a drag is seen here first.
    void watchDrops();
    // Shows the document's stamp, or hides Image1 when it has none shown.
    void show();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag(QPoint grabPixels);

    AddressDocument& m_document;
    QWidget& m_window;
    QLabel* m_picture2;
    QLabel* m_imageNenga;
    QLabel* m_image1;
    std::optional<StampDrag> m_drag;
    qint64 m_image1Picture = 0;  // the picture Image1 shows, by its cache key
};

}  // namespace quenby
