/*
 * Draws the stamp with cairo straight into a QImage's pixel buffer. Geometry::at measures every
 * length from the face's line height at one text size. render measures once at 12 pt, scales the
 * size so the stamp's length along its text equals the asked length, and measures again. It then
 * paints the background, the frame and the centred lines in millimetre coordinates. The picture is
 * made opaque, turned when asked and given its 600 dpi resolution, which sizeOnPaperMm reads back
 * and pngBytes carries into the PNG.
 */
#include "apps/kordo/StampPicture.h"

#include <cairo.h>

#include <QBuffer>
#include <QImageWriter>
#include <QTransform>
#include <algorithm>

#include "base/WholeFile.h"
#include "platform/text/CairoTextPainter.h"
#include "platform/text/TextEngine.h"

namespace quenby {

namespace {

constexpr double kReferencePt = 12;
// In line heights of the face: the blank between the text and the frame, a frame's stroke,
// the gap between the strokes of a double frame, a rounded frame's corner.
constexpr double kMargin = 0.3;
constexpr double kStroke = 0.07;
constexpr double kDoubleGap = 0.08;
constexpr double kCorner = 0.35;

// Red is the low byte and blue bits 16 to 23, so 0x2040E0 gives red 0xE0, green 0x40 and blue
// 0x20.
void SetColour(cairo_t* cr, quint32 windowsColour)
{
    cairo_set_source_rgb(cr, (windowsColour & 0xFF) / 255.0, ((windowsColour >> 8) & 0xFF) / 255.0,
                         ((windowsColour >> 16) & 0xFF) / 255.0);
}

// Adds the outline to the path without stroking it, so the two outlines of a double frame are
// drawn by one stroke.
void Outline(cairo_t* cr, double x, double y, double w, double h, double corner)
{
    if (corner <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Keeps the arcs from overlapping: a 2 mm corner on a 3 mm tall outline becomes 1.5 mm, so its
    // short sides are half circles.
    corner = std::min({corner, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to the end of the outline
    // before it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - corner, y + corner, corner, -M_PI / 2, 0);
    cairo_arc(cr, x + w - corner, y + h - corner, corner, 0, M_PI / 2);
    cairo_arc(cr, x + corner, y + h - corner, corner, M_PI / 2, M_PI);
    cairo_arc(cr, x + corner, y + corner, corner, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The stamp's measures at one size of the text, in mm.
struct Geometry {
    QString face;  // "@" + face for vertical writing
    double sizePt = kReferencePt;
    double line = 0;  // one line's height (or a column's breadth)
    QList<double> lengths;  // of each line of text
    double border = 0;  // from the picture's edge to the text
    double stroke = 0;
    double across = 0;  // of the text block: lines times the line height
    double along = 0;   // of the text block: the longest line
    double width = 0;
    double height = 0;

    // The line height comes from measuring no text, so it does not depend on the characters, and
    // the border adds the frame's thickness to the margin. With a 5 mm line and a double frame:
    // stroke 0.35, frame 0.35·2 + 0.4 = 1.1, border 1.1 + 1.5 = 2.6 mm. Two lines at most 30 mm
    // long then give a 35.2 × 15.2 mm stamp, or 15.2 × 35.2 in vertical writing.
    static Geometry at(const TextEngine& engine, const StampLook& look, double sizePt)
    {
        Geometry g;
        const StampSettings& s = look.settings;
        g.face = s.vertical ? QLatin1Char('@') + look.drawnFace : look.drawnFace;
        g.sizePt = sizePt;
        g.line = engine.measure(g.face, sizePt, QString()).height;
        for (const QString& text : s.text) {
            g.lengths.append(engine.measure(g.face, sizePt, text).width);
            g.along = std::max(g.along, g.lengths.last());
        }
        g.across = g.line * double(s.text.size());
        g.stroke = kStroke * g.line;
        double frame = 0;
        switch (s.frame) {
        case StampSettings::Frame::None: break;
        case StampSettings::Frame::Square:
        case StampSettings::Frame::Rounded: frame = g.stroke; break;
        case StampSettings::Frame::Double: frame = 2 * g.stroke + kDoubleGap * g.line; break;
        }
        g.border = frame + kMargin * g.line;
        const double alongMm = g.along + 2 * g.border;
        const double acrossMm = g.across + 2 * g.border;
        g.width = s.vertical ? acrossMm : alongMm;
        g.height = s.vertical ? alongMm : acrossMm;
        return g;
    }
    double length(bool vertical) const { return vertical ? height : width; }
};

}  // namespace

QImage StampPicture::render(const TextEngine& engine, const StampLook& look)
{
    const StampSettings& s = look.settings;
    if (s.text.join(QString()).isEmpty() || !(look.lengthMm > 0))
        return {};
    // The measures are linear in the size, so one measuring at the reference size gives the
    // size at which the stamp is as long as asked.
    const Geometry reference = Geometry::at(engine, look, kReferencePt);
    if (!(reference.length(s.vertical) > 0))
        return {};
    // A stamp 40 mm long at 12 pt, with 20 mm asked, is drawn at 6 pt, where it measures 20 mm.
    const Geometry g = Geometry::at(engine, look, kReferencePt * look.lengthMm / reference.length(s.vertical));

    // This is about 23.6 pixels a millimetre, so a 20 mm length is 472 pixels; at least one pixel
    // each way keeps the image from being null.
    const double pixelsPerMm = kDotsPerInch / 25.4;
    const int widthPx = std::max(1, int(std::lround(g.width * pixelsPerMm)));
    const int heightPx = std::max(1, int(std::lround(g.height * pixelsPerMm)));
    // QImage's premultiplied ARGB32 is the layout cairo's ARGB32 uses, so cairo draws into the
    // picture's own buffer with its stride. The picture must outlive the surface.
    QImage picture(widthPx, heightPx, QImage::Format_ARGB32_Premultiplied);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(picture.bits(), CAIRO_FORMAT_ARGB32, widthPx,
                                                                   heightPx, int(picture.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, pixelsPerMm, pixelsPerMm);
    SetColour(cr, s.backgroundColour);
    cairo_paint(cr);

    if (s.frame != StampSettings::Frame::None) {
        SetColour(cr, s.frameColour);
        cairo_set_line_width(cr, g.stroke);
        const double corner = s.frame == StampSettings::Frame::Rounded ? kCorner * g.line : 0;
        // A stroke is centred on its path, so the outer outline is set in by half a stroke to keep
        // the stroke whole inside the picture.
        const double half = g.stroke / 2;
        Outline(cr, half, half, g.width - g.stroke, g.height - g.stroke, corner);
        if (s.frame == StampSettings::Frame::Double) {
            // This steps past the outer stroke and the gap, plus half the inner stroke: 0.35 + 0.4
            // + 0.175 = 0.925 mm with a 5 mm line. The inner outline is always square.
            const double in = g.stroke + kDoubleGap * g.line + half;
            Outline(cr, in, in, g.width - 2 * in, g.height - 2 * in, 0);
        }
        cairo_stroke(cr);
    }

    SetColour(cr, s.textColour);
    for (qsizetype i = 0; i < s.text.size(); ++i) {
        // A shorter line is moved in by half its shortfall, so a 20 mm line beside a 30 mm one
        // starts 5 mm further in.
        const double centred = (g.along - g.lengths[i]) / 2;
        if (s.vertical) {
            // The first line is the rightmost column.
            CairoTextPainter::paint(cr, engine, g.face, g.sizePt, s.text[i], g.width - g.border - double(i) * g.line,
                                    g.border + centred, TextMode::Column);
        } else {
            CairoTextPainter::paint(cr, engine, g.face, g.sizePt, s.text[i], g.border + centred,
                                    g.border + double(i) * g.line, TextMode::Line);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);

    QImage result = picture.convertToFormat(QImage::Format_RGB32);
    // The turn comes after all the measuring, so the turned picture's width is the unturned
    // height.
    if (look.turned)
        result = result.transformed(QTransform().rotate(90));
    result.setDotsPerMeterX(dotsPerMetre());
    result.setDotsPerMeterY(dotsPerMetre());
    return result;
}

// Pixels divided by dots a metre give metres, times 1000 give millimetres: 472 px at 23622 dots a
// metre is about 19.98 mm.
QSizeF StampPicture::sizeOnPaperMm(const QImage& picture)
{
    return QSizeF(picture.width() * 1000.0 / picture.dotsPerMeterX(), picture.height() * 1000.0 / picture.dotsPerMeterY());
}

QByteArray StampPicture::pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture))
        qFatal("the PNG writer refused a picture: %s", qPrintable(writer.errorString()));
    return bytes;
}

std::optional<QString> StampPicture::writePng(const QString& path, const QImage& picture)
{
    return WriteWholeFile(path, pngBytes(picture));
}

}  // namespace quenby
