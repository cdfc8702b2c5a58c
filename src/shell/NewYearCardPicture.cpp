#include "shell/NewYearCardPicture.h"

#include <QFont>
#include <QPainter>

#include "base/CodeBoxes.h"
#include "platform/text/FaceSubstitution.h"

namespace quenby {

namespace {

// A postcard is 100 x 148 mm.
constexpr double kCardWidthMm = 100;

}  // namespace

QImage NewYearCardPicture::draw(QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = pixels.width() / kCardWidthMm;  // pixels per card millimetre
    painter.scale(scale, scale);

    const QColor red(214, 40, 40);
    QPen pen(red, 0.35);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (int box = 1; box <= CodeBoxes::kCount; ++box) {
        painter.drawRect(QRectF(CodeBoxes::previewBoxLeftMm(box, kCardWidthMm), CodeBoxes::kPreviewBoxTopMm,
                                CodeBoxes::kPrintedWidthMm, CodeBoxes::kPrintedHeightMm));
    }

    // The printed stamp in the top-left corner, where a stamp goes on an official postcard.
    painter.setPen(QPen(red, 0.3));
    painter.setBrush(QColor(red.red(), red.green(), red.blue(), 40));
    painter.drawRect(QRectF(6, 6, 18, 23));

    // "年賀" under the stamp tells the post office to hold the card until New Year's Day.
    // The painter works in card millimetres, so a pixel size of 6 is a mark 6 mm high.
    QFont font(FaceSubstitution::substitute(FaceSubstitution::kMincho));
    font.setPixelSize(6);
    painter.setFont(font);
    painter.setPen(red);
    painter.drawText(QRectF(6, 31, 18, 8), Qt::AlignCenter, QStringLiteral("年賀"));

    // The card's edge, so the frame of the printed face is visible on the white page.
    painter.setPen(QPen(QColor(160, 160, 160), 0.3));
    painter.setBrush(Qt::NoBrush);
    const double heightMm = pixels.height() / scale;
    painter.drawRect(QRectF(0.15, 0.15, kCardWidthMm - 0.3, heightMm - 0.3));
    return image;
}

}  // namespace quenby
