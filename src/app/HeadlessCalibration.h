#pragma once

#include <QString>
#include <optional>

#include "platform/core/Environment.h"

namespace quenby {

class FaceList;
class PrinterService;
class Prompter;
class TextEngine;

// The calibration page of one paper without the window: the document's start-up as the
// headless print runs it, the printer and paper setting it chooses (with a file and no print
// system, none and Auto-1), then the page through that paper's set-up and adjustments, to the
// printer or into the file. Returns a one-line error, or nothing; what the run has to say
// besides (a stopped queue, a file drawn without the print system) in *notice.
class HeadlessCalibration {
public:
    [[nodiscard]] static std::optional<QString> run(const Environment& environment, Prompter& prompter,
                                                    const FaceList& faceList, const TextEngine& engine,
                                                    PrinterService& printer, int paperIndex, const QString& toFile,
                                                    QString* notice = nullptr);
};

}  // namespace quenby
