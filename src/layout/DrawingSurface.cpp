/*
 * Holds the cursor rules every surface shares. Each Print call gives non-empty text to the
 * subclass's drawText at the cursor, then PrintLine and PrintInline move the cursor by the text's
 * extent. TextHeight and TextWidth measure that extent with the engine in the current FontName and
 * FontSize.
 */
#include "layout/DrawingSurface.h"

namespace quenby {

void DrawingSurface::PrintLine(const QString& text)
{
    if (!text.isEmpty())
        drawText(text, CurrentX, CurrentY, TextMode::Line);
    CurrentY += TextHeight(text);
    CurrentX = 0;
}

void DrawingSurface::PrintInline(const QString& text)
{
    if (!text.isEmpty())
        drawText(text, CurrentX, CurrentY, TextMode::Inline);
    // Measured after drawing with the same settings, so a FontSize change made before the next
    // call affects only that next text.
    CurrentX += TextWidth(text);
}

void DrawingSurface::PrintColumn(const QString& text)
{
    if (!text.isEmpty())
        drawText(text, CurrentX, CurrentY, TextMode::Column);
}

void DrawingSurface::PrintTurned(const QString& text)
{
    if (!text.isEmpty())
        drawText(text, CurrentX, CurrentY, TextMode::Turned);
}

double DrawingSurface::TextHeight(const QString& text) const
{
    return m_engine.measure(FontName, FontSize, text).height;
}

double DrawingSurface::TextWidth(const QString& text) const
{
    return m_engine.measure(FontName, FontSize, text).width;
}

}  // namespace quenby
