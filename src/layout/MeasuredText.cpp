/*
 * Keeps one measured extent per slot. Each setter clears m_valid only when its value really
 * changes. Width and Height both go through measure, which asks the engine once and caches the
 * TextExtent until a setter or setEngine clears it. Setting equal values again never measures
 * again.
 */
#include "layout/MeasuredText.h"

#include <QtGlobal>

namespace quenby {

void MeasuredText::setCaption(const QString& caption)
{
    if (caption != m_caption) {
        m_caption = caption;
        m_valid = false;
    }
}

void MeasuredText::setFontName(const QString& face)
{
    if (face != m_fontName) {
        m_fontName = face;
        m_valid = false;
    }
}

void MeasuredText::setFontSize(double sizePt)
{
    // This is an exact comparison, so a size scaled by a factor of 1 keeps the cached extent.
    if (sizePt != m_fontSize) {
        m_fontSize = sizePt;
        m_valid = false;
    }
}

double MeasuredText::Width() const
{
    measure();
    return m_extent.width;
}

double MeasuredText::Height() const
{
    measure();
    return m_extent.height;
}

void MeasuredText::measure() const
{
    if (m_valid)
        return;
    Q_ASSERT_X(m_engine, "MeasuredText", "a slot measures only with a text engine");
    m_extent = m_engine->measure(m_fontName, m_fontSize, m_caption);
    m_valid = true;
}

}  // namespace quenby
