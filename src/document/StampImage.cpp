#include "document/StampImage.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

#include "base/PaperCatalogue.h"
#include "base/RegularFile.h"

namespace quenby {

namespace {

constexpr double kDefaultDotsPerMetre = 96 / 0.0254;
// A stamp is a few centimetres of text; a file far larger is not one.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

struct Resolution {
    double x = 0;
    double y = 0;
};

// Byte by byte: GCC's bounds warning cannot follow the callers' size checks through a pointer.
quint32 Big32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint32(uchar(bytes.at(at + i)));
    return value;
}

qint32 Little32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint32(uchar(bytes.at(at + i)));
    return qint32(value);
}

// Dots per metre as a PNG's "pHYs" chunk gives them (in metres only; a bare aspect ratio
// says nothing about the size).
std::optional<Resolution> PngResolution(const QByteArray& bytes)
{
    static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(kSignature))
        return std::nullopt;
    qsizetype at = kSignature.size();
    while (at + 8 <= bytes.size()) {
        const quint32 length = Big32(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (length > quint32(bytes.size()))
            return std::nullopt;
        const qsizetype data = at + 8;
        if (type == "pHYs") {
            if (length < 9 || data + 9 > bytes.size() || bytes[data + 8] != 1)
                return std::nullopt;
            return Resolution{double(Big32(bytes, data)), double(Big32(bytes, data + 4))};
        }
        if (type == "IDAT" || type == "IEND")
            return std::nullopt;  // the chunk comes before the image data or not at all
        at = data + qsizetype(length) + 4;
    }
    return std::nullopt;
}

// Dots per metre from a BMP's information header; 0 there means none.
std::optional<Resolution> BmpResolution(const QByteArray& bytes)
{
    if (!bytes.startsWith("BM") || bytes.size() < 46 || Little32(bytes, 14) < 40)
        return std::nullopt;
    return Resolution{double(Little32(bytes, 38)), double(Little32(bytes, 42))};
}

double DotsPerMetre(double given)
{
    return given > 0 && std::isfinite(given) ? given : kDefaultDotsPerMetre;
}

}  // namespace

std::optional<StampImage> StampImage::fromBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    Resolution resolution;
    if (const auto png = PngResolution(bytes))
        resolution = *png;
    else if (const auto bmp = BmpResolution(bytes))
        resolution = *bmp;
    StampImage stamp;
    stamp.naturalSizeMm = QSizeF(picture.width() * 1000.0 / DotsPerMetre(resolution.x),
                                 picture.height() * 1000.0 / DotsPerMetre(resolution.y));
    stamp.picture = std::move(picture);
    return stamp;
}

std::optional<StampImage> StampImage::fromFile(const QString& path)
{
    // Only a regular file, and never more of it than a stamp can be, whatever its size claims.
    const WholeFileRead file = ReadWholeFile(path, kLargestFile);
    if (!file.exists || !file.error.isEmpty())
        return std::nullopt;
    return fromBytes(file.bytes);
}

QRectF StampImage::startPlace(const PaperEntry& paper, QSizeF naturalSizeMm)
{
    if (paper.landscape())
        return QRectF(QPointF(40, paper.heightMm - 25), naturalSizeMm);
    return QRectF(QPointF(10, paper.heightMm * 0.4), naturalSizeMm);
}

StampDrag::StampDrag(QPointF grabMm) : m_grab(units(grabMm)) {}

QPoint StampDrag::units(QPointF mm)
{
    return QPoint(int(std::lround(mm.x() / StampImage::kUnitMm)), int(std::lround(mm.y() / StampImage::kUnitMm)));
}

QPointF StampDrag::droppedOnPreview(QPointF pointMm) const
{
    return pointMm - QPointF(m_grab) * StampImage::kUnitMm;
}

QPointF StampDrag::droppedOnNewYearCard(QPoint pointUnits) const
{
    return QPointF(pointUnits - m_grab) * StampImage::kUnitMm;
}

QPointF StampDrag::droppedOnStamp(QPointF stampTopLeftMm, QPoint pointUnits) const
{
    return stampTopLeftMm + QPointF(pointUnits - m_grab) * StampImage::kUnitMm;
}

}  // namespace quenby
