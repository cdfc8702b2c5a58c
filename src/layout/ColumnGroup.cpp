#include "layout/ColumnGroup.h"

#include <QtGlobal>

namespace quenby {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

ColumnGroup::ColumnGroup(std::initializer_list<MeasuredText*> members) : m_slots(members)
{
    for (const MeasuredText* slot : m_slots)
        Q_ASSERT(slot);
}

double ColumnGroup::fitTo(double availableMm)
{
    // A sender offset far up the paper can leave the addressee no length at all. A factor of
    // zero or below would give a font no size or a mirrored one, so then nothing shrinks and the
    // page cuts the columns, as it does any column that runs off it.
    if (!(availableMm > 0))
        return 1;
    double factor = 1;
    for (const MeasuredText* slot : m_slots) {
        const double length = slot->Width();
        if (length * factor > availableMm)
            factor = availableMm / length;
    }
    scale(factor);
    return factor;
}

void ColumnGroup::scale(double factor)
{
    for (MeasuredText* slot : m_slots)
        slot->setFontSize(slot->FontSize() * factor);
}

QStringList SplitColumns(const QString& caption)
{
    return caption.split(kCrLf);
}

int LineBreakCount(const QString& caption)
{
    return int(caption.count(kCrLf));
}

void DrawColumns(DrawingSurface& surface, const QString& verticalFace, double sizePt,
                 const std::vector<Column>& columns)
{
    surface.FontName = verticalFace;
    surface.FontSize = sizePt;
    for (const Column& column : columns) {
        surface.CurrentX = column.rightMm;
        surface.CurrentY = column.topMm;
        surface.PrintColumn(column.text);
    }
}

}  // namespace quenby
