#pragma once

#include <QString>
#include <optional>

#include "base/Error.h"
#include "platform/core/Environment.h"
#include "platform/text/TextEngine.h"

namespace quenby {

class AddressDocument;
class FaceList;
class Prompter;

// Draws the preview page of the document's writing direction and paper into a file chosen by its
// extension: ".png" the page at 300 dpi, ".pdf" one page of the paper's size, ".jsonl" one JSON
// object per text placed.
class HeadlessRender {
public:
    static constexpr double kPngDotsPerInch = 300;

    // The document's whole start-up without a window (settings and sender restored from the data
    // folder), the first activation without its question, then the page into the file.
    [[nodiscard]] static std::optional<Error> run(const Environment& environment, Prompter& prompter,
                                                  const FaceList& faceList, const TextEngine& engine,
                                                  const QString& file);

    [[nodiscard]] static std::optional<Error> render(AddressDocument& document, const TextEngine& engine,
                                                     const QString& file);
};

}  // namespace quenby
