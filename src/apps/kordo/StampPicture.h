#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <cmath>
#include <optional>

#include "suite/StampSettings.h"

namespace quenby {

class TextEngine;

// What the stamp looks like on paper: the settings, the face to draw them in (the settings
// name a Windows face) and the length the stamp takes along its text. A turned stamp, for the
// landscape papers, is the same stamp a quarter turn clockwise.
struct StampLook {
    StampSettings settings;
    QString drawnFace;
    double lengthMm = 20;
    bool turned = false;
};

// Draws a stamp at 600 dpi: the text in one or two lines, set along the length (columns of the
// face's vertical forms in vertical writing, right to left), centred in the frame, on the
// background. Every measure of the stamp follows the face's line height, so the whole stamp
// scales with its length.
class StampPicture {
public:
    static constexpr double kDotsPerInch = 600;
    // What a PNG's "pHYs" chunk says for 600 dpi.
    static int dotsPerMetre() { return int(std::lround(kDotsPerInch / 0.0254)); }

    // The picture, with its resolution set; nothing for a look without text to draw.
    static QImage render(const TextEngine& engine, const StampLook& look);
    // The size on paper of a picture of this resolution.
    static QSizeF sizeOnPaperMm(const QImage& picture);
    // The picture as PNG bytes, its resolution in the "pHYs" chunk.
    static QByteArray pngBytes(const QImage& picture);
    // Writes the PNG whole; the system's reason when it cannot.
    [[nodiscard]] static std::optional<QString> writePng(const QString& path, const QImage& picture);
};

}  // namespace quenby
