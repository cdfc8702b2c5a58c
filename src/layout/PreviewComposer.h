#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "layout/AddressSheet.h"
#include "platform/TextEngine.h"

namespace quenby {

// Draws the current sheet on a page of the current paper and gives it back scaled to the
// visible preview. It sets the PrintOffsets for the preview on every call.
class PreviewComposer {
public:
    explicit PreviewComposer(const TextEngine& engine) : m_engine(engine) {}

    // paperWidthMm/paperHeightMm are the current paper's size (240 x 332 for paper 12; the
    // composition lays that paper out as 210 x 297 and leaves the values it was given alone).
    // senderOffsetText is the current sender offset TextIchi(2). previewPx is Picture2's size.
    QImage compose(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                   const QString& senderOffsetText, MeasuringSlots& measuringSlots, PrintOffsets& offsets,
                   QSize previewPx);

private:
    const TextEngine& m_engine;
};

}  // namespace quenby
