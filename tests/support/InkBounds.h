#pragma once

#include <QImage>
#include <QRectF>

namespace quenby::test {

// The box around every dark pixel of an image, in millimetres at the given density; an empty
// box when the image is blank.
inline QRectF InkBoundsMm(const QImage& image, double pxPerMmX, double pxPerMmY)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 128)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return QRectF(QPointF(left / pxPerMmX, top / pxPerMmY), QPointF((right + 1) / pxPerMmX, (bottom + 1) / pxPerMmY));
}

}  // namespace quenby::test
