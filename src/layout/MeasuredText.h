#pragma once

#include <QString>

#include "platform/text/TextEngine.h"

namespace quenby {

// A text-measuring slot: caption, face and size in, Width and Height in millimetres out.
// With a vertical face ("@" + face) Width is the column's length and Height its breadth.
// Measures lazily and again only when the caption, the face or the size changed.
class MeasuredText {
public:
    explicit MeasuredText(const TextEngine* engine = nullptr) : m_engine(engine) {}

    void setEngine(const TextEngine* engine) { m_engine = engine; m_valid = false; }

    const QString& Caption() const { return m_caption; }
    const QString& FontName() const { return m_fontName; }
    double FontSize() const { return m_fontSize; }
    void setCaption(const QString& caption);
    void setFontName(const QString& face);
    void setFontSize(double sizePt);

    double Width() const;
    double Height() const;

private:
    void measure() const;

    const TextEngine* m_engine;
    QString m_caption;
    QString m_fontName;
    double m_fontSize = 9;
    mutable bool m_valid = false;
    mutable TextExtent m_extent;
};

}  // namespace quenby
