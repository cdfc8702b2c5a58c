#include "layout/PreviewComposer.h"

namespace quenby {

QImage PreviewComposer::compose(const AddressSheet&, double, double, const QString&, MeasuringSlots&,
                                PrintOffsets&, QSize previewPx)
{
    // Placeholder until the page surfaces land: a white preview.
    QImage image(previewPx.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace quenby
