/*
 * Keeps a layout's drawing as records instead of painting it, and turns them into text. drawText
 * and drawLine each append one entry, taking the font, size or line width the surface holds at the
 * moment of the call. dump renders the records as readable lines with two-decimal numbers.
 * jsonLines writes one JSON object per record with finite numbers, using the local rounding and
 * escaping helpers. box measures a record's text again with the engine to get the rectangle it
 * covers.
 */
#include "layout/RecordingSurface.h"

#include <cmath>

#include "base/WholeFile.h"

namespace quenby {

namespace {

QString fixed2(double value)
{
    // Rounded once, so that -0.004 reads 0.00 and not -0.00.
    const double rounded = std::round(value * 100.0) / 100.0;
    // Example: 1.006 becomes round(100.6) / 100 = 1.01, printed as 1.01.
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

QByteArray jsonNumber(double value)
{
    // Past 1e15 there are no thousandths left to round, and value * 1000 could overflow.
    const double rounded = std::fabs(value) < 1e15 ? std::round(value * 1000.0) / 1000.0 : value;
    // A negative zero compares equal to 0 and prints as 0; 'g' drops trailing zeros, so 12.34567
    // becomes round(12345.67) / 1000 and prints 12.346.
    return QByteArray::number(rounded == 0 ? 0.0 : rounded, 'g', 15);
}

// JSON has no infinity and no NaN; a text at such a place draws nothing on a page either.
bool hasFiniteNumbers(const RecordingSurface::Record& r)
{
    return std::isfinite(r.sizePt) && std::isfinite(r.xMm) && std::isfinite(r.yMm);
}

QByteArray jsonString(const QString& text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += QByteArray("\\u00") + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    return out + '"';
}

}  // namespace

QString RecordingSurface::modeName(TextMode mode)
{
    switch (mode) {
    case TextMode::Line: return QStringLiteral("line");
    case TextMode::Inline: return QStringLiteral("inline");
    case TextMode::Column: return QStringLiteral("column");
    case TextMode::Turned: return QStringLiteral("turned");
    }
    Q_UNREACHABLE();
}

QRectF RecordingSurface::box(const TextEngine& engine, const Record& r)
{
    const TextExtent extent = engine.measure(r.face, r.sizePt, r.text);
    // Example: a column at x=90, y=25 whose extent is 60 wide and 8 high covers QRectF(82, 25, 8,
    // 60), so its breadth lies left of x.
    if (r.mode == TextMode::Column)
        return QRectF(r.xMm - extent.height, r.yMm, extent.height, extent.width);
    if (r.mode == TextMode::Turned)
        return QRectF(r.xMm, r.yMm - extent.width, extent.height, extent.width);
    return QRectF(r.xMm, r.yMm, extent.width, extent.height);
}

void RecordingSurface::drawText(const QString& text, double xMm, double yMm, TextMode mode)
{
    // Font and size are copied from the surface at the call, so later changes to FontName or
    // FontSize leave this record as it was.
    m_records.append(Record{text, FontName, FontSize, xMm, yMm, mode});
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2)
{
    m_lines.append(LineRecord{x1, y1, x2, y2, LineWidthMm});
}

QString RecordingSurface::dump() const
{
    QString out;
    for (const Record& r : m_records) {
        QString text = r.text;
        text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        // The multi-argument arg() replaces %1 to %6 in one pass, so a text that holds %1 is not
        // substituted again.
        out += QStringLiteral("%1 %2 %3pt x=%4 y=%5 %6\n")
                   .arg(modeName(r.mode), r.face, fixed2(r.sizePt), fixed2(r.xMm), fixed2(r.yMm), text);
    }
    return out;
}

QByteArray RecordingSurface::jsonLines() const
{
    QByteArray out;
    for (const Record& r : m_records) {
        if (!hasFiniteNumbers(r))
            continue;
        out += "{\"text\": " + jsonString(r.text) + ", \"face\": " + jsonString(r.face) + ", \"size_pt\": "
               + jsonNumber(r.sizePt) + ", \"x_mm\": " + jsonNumber(r.xMm) + ", \"y_mm\": " + jsonNumber(r.yMm)
               + ", \"mode\": \"" + modeName(r.mode).toLatin1() + "\"}\n";
    }
    return out;
}

std::optional<QString> RecordingSurface::writeJsonLines(const QString& path) const
{
    return WriteWholeFile(path, jsonLines());
    return std::nullopt;
}

}  // namespace quenby
