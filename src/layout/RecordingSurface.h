#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

#include "layout/DrawingSurface.h"

namespace quenby {

// A surface that draws nothing and keeps what a layout placed, text by text, in the order
// drawn. Tests read the records or their text dump; the headless render writes them as JSON
// Lines. It measures with the real text engine, so the cursor moves as on a page.
class RecordingSurface final : public DrawingSurface {
public:
    struct Record {
        QString text;
        QString face;   // FontName as it was: "@" + face for a column
        double sizePt;  // FontSize as it was
        double xMm;     // CurrentX/CurrentY: the cell's top-left corner, a column's top-right
        double yMm;
        TextMode mode;

        bool operator==(const Record&) const = default;
    };

    // A straight line, kept apart from the texts: the layouts of addresses draw none.
    struct LineRecord {
        double x1Mm;
        double y1Mm;
        double x2Mm;
        double y2Mm;
        double widthMm;
    };

    explicit RecordingSurface(const TextEngine& engine) : DrawingSurface(engine) {}

    const QList<Record>& records() const { return m_records; }
    const QList<LineRecord>& lines() const { return m_lines; }
    void clear()
    {
        m_records.clear();
        m_lines.clear();
    }

    // One line per record, numbers rounded to 0.01 mm and 0.01 pt, line breaks shown as \r \n:
    //   column @IPAMincho 20.16pt x=90.00 y=25.00 東京都
    QString dump() const;
    // One JSON object per line and record: text, face, size_pt, x_mm, y_mm, mode; numbers
    // rounded to 0.001. UTF-8, each line ended by LF. A record at a place or size that is not
    // a finite number, which no page draws, writes no line.
    QByteArray jsonLines() const;
    // Writes jsonLines() whole to the path (WriteWholeFile). Returns why it could not, or nothing.
    [[nodiscard]] std::optional<QString> writeJsonLines(const QString& path) const;

    static QString modeName(TextMode mode);
    // The cell a record's text covers on its page, in mm: a line or inline text from its
    // top-left corner right and down, a column from its top-right corner left and down, a turned
    // text from its corner up and right.
    static QRectF box(const TextEngine& engine, const Record& record);

protected:
    void drawText(const QString& text, double xMm, double yMm, TextMode mode) override;
    void drawLine(double x1, double y1, double x2, double y2) override;

private:
    QList<Record> m_records;
    QList<LineRecord> m_lines;
};

}  // namespace quenby
