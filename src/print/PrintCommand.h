#pragma once

#include <QString>
#include <optional>

#include "base/Error.h"
#include "print/PrintCheck.h"
#include "print/PrintSetup.h"

namespace quenby {

class AddressDocument;
class PrinterDocument;
class PrinterService;
class TextEngine;

// What the print dialog decided.
struct PrintChoice {
    int paperSettingIndex = 0;       // 0-2 Auto-1..3, 3 NoSetting, 4 and up a driver paper
    QString paperSettingText;        // the chosen item ("000 Auto-1", "009 A4")
    int postcardPaperNumber = 0;  // the driver's 100 x 148 mm paper, 0 if none
    QString copiesText = QStringLiteral("1");
};

// The print command after "印刷開始", drawing the sheet the document prepared from its inputs:
// start the document (with an empty first page when "newpage.*" lies at the root of the
// program's drive), set the printer up for the writing direction, draw the copies and hand the
// document to the printer whole — or, with a file, write the very document there instead.
class PrintCommand {
public:
    // driveRoot ends in "/". Nothing is sent unless the whole document was drawn. With a check,
    // the drawn page is checked and, when something was found, sent only if the answer says so;
    // a print the answer holds back is dropped and returns nothing, as the answer knows.
    [[nodiscard]] static std::optional<Error> run(const AddressDocument& document, PrinterService& printer,
                                                         const TextEngine& engine, const PrintChoice& choice,
                                                         const QString& driveRoot, const QString& toFile = QString(),
                                                         const PageCheck& check = {});

    // The problems of the page just drawn, for a group's entry at position (0 for none).
    static QList<PrintProblem> checkPage(const PrinterDocument& page, const AddressDocument& document,
                                         const TextEngine& engine, const PageCheck& check, int position = 0);

    // The step before the document starts: the set-up of the writing direction, which turns and
    // names the paper and gives the offsets and the size the layouts use.
    static PrintSetupResult setUp(const AddressDocument& document, PrinterService& printer, const PrintChoice& choice);

    // What to say after a job was taken: that the printer's queue is stopped and the job waits,
    // or nothing.
    static QString waitingNotice(PrinterService& printer);

    // A "newpage.*" file at the root: the document begins with an empty page.
    static bool startsWithEmptyPage(const QString& driveRoot);
};

}  // namespace quenby
