#pragma once

#include <QString>
#include <optional>

#include "platform/core/Environment.h"
#include "print/BatchPrint.h"

namespace quenby {

class FaceList;
class PrinterService;
class Prompter;
class TextEngine;

// "zapp5 --print": the address book's hand-over printed without the window. The document starts
// up as for --print, takes the hand-over over as the window does at start-up but asks nothing
// (a missing version marker, hand-over file or group folder, or an empty group, is the error),
// and prints it with the saved printer and paper setting: one address as the print command
// prints it, a group whole, as the batch command with "すべて" does. With a file, the very
// document that would be submitted is written there instead. Returns a one-line error, or
// nothing; a job taken by a stopped queue leaves that notice in *notice. With an answer, every
// page is checked as the print command and the batch check them.
class HeadlessBatchPrint {
public:
    [[nodiscard]] static std::optional<QString> run(const Environment& environment, Prompter& prompter,
                                                    const FaceList& faceList, const TextEngine& engine,
                                                    PrinterService& printer, const QString& toFile,
                                                    const BatchPrint::Progress& progress = {},
                                                    QString* notice = nullptr, const ProblemAnswer& answer = {});
};

}  // namespace quenby
