#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "layout/DrawingSurface.h"
#include "layout/MeasuredText.h"

namespace quenby {

// One column to draw: its text and its top-right corner in millimetres.
struct Column {
    QString text;
    double rightMm = 0;
    double topMm = 0;
};

// Slots whose columns share one point size and shrink together: the address lines, the names.
// A column is made shorter only by a smaller point size; spacing never changes.
class ColumnGroup {
public:
    ColumnGroup(std::initializer_list<MeasuredText*> members);

    // Shrinks every slot by one factor, the smallest of 1 and available / length over the group,
    // so that no column is longer than availableMm; a column exactly that long keeps its size.
    // Without any length available (availableMm <= 0) nothing shrinks. Returns the factor.
    double fitTo(double availableMm);

    // Multiplies every slot's point size by the factor.
    void scale(double factor);

private:
    std::vector<MeasuredText*> m_slots;
};

// The lines of a caption cut at every CR LF: one column each, the first rightmost.
QStringList SplitColumns(const QString& caption);

// How many CR LF line breaks the caption holds.
int LineBreakCount(const QString& caption);

// Draws columns that share one point size in the vertical face: each with its top-right corner
// at its position, running down. An empty column draws nothing.
void DrawColumns(DrawingSurface& surface, const QString& verticalFace, double sizePt,
                 const std::vector<Column>& columns);

}  // namespace quenby
