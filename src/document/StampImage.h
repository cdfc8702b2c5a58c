#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "suite/StampToolFiles.h"

namespace quenby {

struct PaperEntry;

// A picture of a stamp text made by the stamp-text tool, as the preview shows it and the print
// job prints it.
struct StampImage {
    static inline const QString kFileName = StampToolFiles::kPictureName;
    // One unit of the drag's grab point, 1/1440 inch, in millimetres.
    static constexpr double kUnitMm = 176.389 / 10000;

    QImage picture;
    QSizeF naturalSizeMm;  // the picture's size on paper
    QRectF place;          // on the paper, in millimetres from its top-left corner
    bool shown = false;    // only a shown stamp is printed

    // The picture in a PNG or BMP file's bytes, with its size on paper from the resolution the
    // file gives (96 dpi when it gives none). Nothing when the bytes hold no picture.
    static std::optional<StampImage> fromBytes(const QByteArray& bytes);
    // The same from a file; nothing when it is missing, unreadable or holds no picture.
    static std::optional<StampImage> fromFile(const QString& path);

    // Where a delivered stamp first stands: 40 mm from the left and 25 mm above the bottom of a
    // landscape paper, otherwise 10 mm from the left at 40 % of the paper's height; sized to
    // its natural size.
    static QRectF startPlace(const PaperEntry& paper, QSizeF naturalSizeMm);

    // Whether the picture at its size on paper fits on a paper of the given size. One that does
    // not is no stamp text: a file that claims a tiny resolution measures metres.
    bool fitsOn(double paperWidthMm, double paperHeightMm) const
    {
        return naturalSizeMm.width() <= paperWidthMm && naturalSizeMm.height() <= paperHeightMm;
    }
};

// A drag of the stamp across the preview. The grab point is kept in whole 1/1440-inch units
// from the stamp's top-left corner, so the grabbed point ends under the pointer when dropped.
class StampDrag {
public:
    // grabMm: where the pointer pressed, from the stamp's top-left corner.
    explicit StampDrag(QPointF grabMm);

    QPoint grabUnits() const { return m_grab; }
    // The stamp's new top-left corner, in preview millimetres, for a drop at a point given:
    // on the preview, in its millimetres;
    QPointF droppedOnPreview(QPointF pointMm) const;
    // on the New Year card's face, which lies at the preview's corner, in units from there;
    QPointF droppedOnNewYearCard(QPoint pointUnits) const;
    // on the stamp itself, in units from its corner.
    QPointF droppedOnStamp(QPointF stampTopLeftMm, QPoint pointUnits) const;

    static QPoint units(QPointF mm);

private:
    QPoint m_grab;
};

}  // namespace quenby
