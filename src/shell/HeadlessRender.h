#pragma once

#include <QString>
#include <optional>

#include "layout/AddressSheet.h"
#include "platform/Environment.h"
#include "platform/TextEngine.h"

namespace quenby {

class FaceList;
class Prompter;

// What the render draws: the sheet as the main window holds it after start-up.
struct RenderRequest {
    AddressSheet sheet;
    double paperWidthMm = 0;   // the current paper's size (240 x 332 for paper 12)
    double paperHeightMm = 0;
    QString senderOffsetText;  // TextIchi(2) of the current paper
};

// Draws the preview page of the sheet's writing direction and paper into a file chosen by its
// extension: ".png" the page at 300 dpi, ".pdf" one page of the paper's size, ".jsonl" one JSON
// object per text placed. Returns a one-line error text, or nothing.
class HeadlessRender {
public:
    static constexpr double kPngDotsPerInch = 300;

    // The whole start-up without a window (settings and sender restored from the data folder),
    // the first activation without its question, then the page into the file.
    [[nodiscard]] static std::optional<QString> run(const Environment& environment, Prompter& prompter,
                                                    const FaceList& faceList, const TextEngine& engine,
                                                    const QString& file);

    [[nodiscard]] static std::optional<QString> render(const TextEngine& engine, const RenderRequest& request,
                                                       const QString& file);
};

}  // namespace quenby
