#pragma once

#include <QString>

#include "platform/text/TextEngine.h"

namespace quenby {

// The target of every layout: the preview page, the printer page, or a recording of what was
// placed. Units are millimetres from the page's top-left corner, x right, y down. The cursor
// rules live here once, so every surface moves its cursor the same way.
class DrawingSurface {
public:
    explicit DrawingSurface(const TextEngine& engine) : m_engine(engine) {}
    virtual ~DrawingSurface() = default;
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    QString FontName;      // the face for the next text; "@" + face sets vertical columns
    double FontSize = 12;  // points, fractional sizes allowed
    double CurrentX = 0;   // mm, top-left corner of the next text's cell
    double CurrentY = 0;

    // Draws the text with its cell's top-left corner at the current position, then moves to the
    // start of the next line: x = 0, y grows by the text's height (one line for an empty text).
    void PrintLine(const QString& text);
    // Draws the text at the current position, then moves x to the end of the text.
    void PrintInline(const QString& text);
    // Draws the text as a column of the vertical face FontName with its top-right corner at the
    // current position, running down; the cursor stays.
    void PrintColumn(const QString& text);
    // Draws the text turned a quarter anticlockwise, running up the page, with its cell's
    // top-left corner (as the text reads) at the current position; the cursor stays. A landscape
    // page fed upright shows it upright on the paper.
    void PrintTurned(const QString& text);
    // Height in mm of the text in the surface's own font: one line height per line.
    double TextHeight(const QString& text) const;
    double TextWidth(const QString& text) const;
    // Draws a straight line LineWidthMm wide from (x1, y1) to (x2, y2); the cursor stays.
    void Line(double x1, double y1, double x2, double y2) { drawLine(x1, y1, x2, y2); }
    double LineWidthMm = 0.1;
    // How far the ideographic em box of FontName at FontSize stands inside a text's cell, across
    // the line (TextEngine::emBoxInset). Code-box digits are placed by their em box, so that
    // every face sets them in the boxes where a face of one em per line does.
    double EmBoxInset() const { return m_engine.emBoxInset(FontName, FontSize); }

    const TextEngine& engine() const { return m_engine; }

protected:
    // Puts the text on the page in FontName at FontSize; (x, y) as TextMode says.
    virtual void drawText(const QString& text, double xMm, double yMm, TextMode mode) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;

private:
    const TextEngine& m_engine;
};

}  // namespace quenby
