#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include "layout/AddressSheet.h"
#include "layout/DrawingSurface.h"

namespace quenby {

// What a calibration page shows and where it is drawn: one paper as a print set-up prepared it.
struct CalibrationSheet {
    int paperIndex = 0;
    WritingDirection direction = WritingDirection::Horizontal;
    double paperWidthMm = 100;   // as the set-up measures the paper for this print run
    double paperHeightMm = 148;
    PrintOffsets offsets;        // the set-up's, the user's adjustments among them
    QString printer;             // the queue's name; empty when the page goes to a file only
    QString paperSetting;        // the print dialog's item, "000 Auto-1"
    QString face;                // the face of the small type, a horizontal one
    double adjustDownMm = 0;     // the paper's adjustments the offsets include
    double adjustRightMm = 0;
    // How far the print moves down and right on the paper for 1 mm more of each adjustment: 1,
    // or -1 where a set-up subtracts the adjustment (a postcard on the driver's own paper).
    double downPerAdjustMm = 1;
    double rightPerAdjustMm = 1;
};

// The page that tells how far a printer puts the print off the paper. Along the top and the left
// edge a millimetre ruler runs from 10 mm outside the paper's nominal edge; its marks carry the
// value of their distance from that edge, positive into the paper. The top ruler reads "right"
// where the paper's left edge cuts it, the left ruler "down" where its top edge cuts it. Each
// ruler has five rows of marks a millimetre apart, the rows 0.2 mm apart from one another: the
// row whose outermost printed mark touches the edge gives the tenths. Adding both readings to
// the paper's adjustments brings the nominal edge onto the real one, so a second page reads 0.
class CalibrationPage {
public:
    // The rulers end before they would meet, and stand in from the edge far enough to clear
    // the postal code's boxes and to be read when the print lands up to 15 mm off.
    static constexpr double kRulerStartMm = -10;   // the first mark's value
    static constexpr double kRulerEndMm = 15;      // the last whole mark's value
    static constexpr double kRulerInsetMm = 20;    // from the edge to the main row's marks
    static constexpr double kFineStepMm = 0.2;     // from one row to the next
    static constexpr int kRows = 5;
    static constexpr double kCrossArmMm = 2.5;
    static constexpr double kLineWidthMm = 0.1;
    static constexpr double kSmallTypePt = 6;
    static constexpr double kRowLabelPt = 5;

    // The marks of a ruler with their distance from the edge they measure (the paper's left
    // edge for the top ruler, its top edge for the left one), row by row: row k holds the
    // values n + 0.2 k for whole n.
    static QList<double> markValues(int row);
    static bool isLabelled(double value);

    // Where the postal code's digit boxes' centres land (none on a paper without boxes) and
    // where the address starts: the top edge's middle of the horizontal addressee block, the
    // top-right corner of the vertical address's first column. On the upright paper, in mm from
    // its nominal top-left corner, before the offsets.
    static QList<QPointF> digitCentres(const CalibrationSheet& sheet);
    static QPointF addressStart(const CalibrationSheet& sheet);

    // A point of the upright paper on the printer page of the writing direction, offsets included,
    // and back.
    static QPointF onPage(const CalibrationSheet& sheet, QPointF paperMm);
    static QPointF onPaper(const CalibrationSheet& sheet, QPointF pageMm);

    // Draws the page: the rulers, the crosses and the small type.
    static void draw(const CalibrationSheet& sheet, DrawingSurface& surface);

    // The adjustments after the readings of a printed page: moved so far that the rulers' 0
    // marks come onto the paper's edges: x the horizontal adjustment, y the vertical one, rounded
    // to 0.01 mm.
    static QPointF adjustmentsAfter(const CalibrationSheet& sheet, double downReadingMm, double rightReadingMm);

    // The small type, one line each: paper, writing direction, printer, set-up, adjustments.
    static QStringList captions(const CalibrationSheet& sheet);
};

}  // namespace quenby
