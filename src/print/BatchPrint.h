#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "base/Error.h"
#include "print/PrintCheck.h"

namespace quenby {

class AddressDocument;
class GroupHandOff;
class PrinterService;
class Prompter;
class TextEngine;
struct PrintChoice;

// The entries of a group to print, counted from 1, as the print dialog's range boxes hold them.
struct BatchRange {
    QString first = QStringLiteral("1");
    QString last;

    // The whole group, as "すべて" sets the boxes.
    static BatchRange all(int groupSize);
};

// Printing a group handed over by the address book: every entry of a range, in the order of the
// walked list, each loaded into the document and drawn as the print command draws the current
// address, all in one document after one printer set-up, handed to the printer as one job.
class BatchPrint {
public:
    static inline const QString kEmptyGroupMessage = QStringLiteral("このグループには登録がありません");
    static inline const QString kWrongRangeMessage = QStringLiteral("範囲指定が正しくありません");

    enum class Outcome {
        Printed,    // the document was handed over (or written to the file)
        Cancelled,  // the progress answered "cancel": nothing was submitted
        Held,       // the check found problems and the answer was not to print: nothing was submitted
        Refused,    // an empty group or a wrong range, said in a message; nothing was set up
        Failed,     // see error: an entry could not be read and no check was there to list it, or
                    // no entry of the range could (nothing was submitted); or the printer or the
                    // file did not take the document
    };
    struct Result {
        Outcome outcome = Outcome::Printed;
        std::optional<Error> error;
        int sheets = 0;  // the pages of the document handed over, when Printed
    };

    // Told how many pages of the range are done of how many it prints (an entry whose file has
    // gone prints none), before each entry and once after the last; answers false to cancel the
    // run.
    using Progress = std::function<bool(int done, int count)>;
    // "印刷中 i / n": the entry being printed (the last once all are done) of the range's count.
    static QString progressText(int done, int count);

    // The message a range gets in a group of groupSize entries, or nothing when it can be
    // printed.
    static std::optional<QString> rangeProblem(int groupSize, const BatchRange& range);

    // The run: document is the one the group loads its entries into. driveRoot ends in "/" and
    // may hold "newpage.*". With toFile the document is written there instead of submitted.
    // With a check, every entry's page is checked as it is drawn, and the problems of all of
    // them are answered once, after the last; an entry whose file cannot be read is one of them
    // and gets no page. However the run ends, the group's selection and the addressee are what
    // they were before it.
    [[nodiscard]] static Result run(AddressDocument& document, GroupHandOff& group, PrinterService& printer,
                                    const TextEngine& engine, Prompter& prompter, const PrintChoice& choice,
                                    const BatchRange& range, const QString& driveRoot, const Progress& progress = {},
                                    const QString& toFile = QString(), const PageCheck& check = {});
};

}  // namespace quenby
