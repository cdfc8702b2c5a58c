/*
 * Runs one print of the current address. It sets the printer up from the document's paper and
 * adjustments, opens a PrintJob, and may add an empty first page. It then draws the copies and
 * checks the last page drawn. The job then goes to the printer, or is written to a file. setUp has
 * to run before job.begin, because begin reads the printer's page as it is set at that moment. The
 * check sits between drawing and ending, so a print the answer holds back is aborted before
 * anything is sent.
 */
#include "print/PrintCommand.h"

#include <QDir>

#include "base/Numbers.h"
#include "document/AddressDocument.h"
#include "platform/printing/PrinterService.h"
#include "print/PrintCopies.h"
#include "print/PrintCurrentAddress.h"
#include "print/PrintJob.h"
#include "print/PrintSetup.h"
#include "print/PrinterDocument.h"

namespace quenby {

bool PrintCommand::startsWithEmptyPage(const QString& driveRoot)
{
    // Only files count, hidden ones included, and any extension matches, so a folder named
    // "newpage.x" adds no page.
    return !QDir(driveRoot).entryList({QStringLiteral("newpage.*")}, QDir::Files | QDir::Hidden).isEmpty();
}

QString PrintCommand::waitingNotice(PrinterService& printer)
{
    const QString name = printer.page().printer;
    // With no printer named, or a printer that is running, the notice is empty and the caller has
    // nothing to show.
    if (name.isEmpty() || !printer.isStopped(name))
        return QString();
    return QStringLiteral("プリンタ「%1」は停止中です。印刷は待機しています。").arg(name);
}

PrintSetupResult PrintCommand::setUp(const AddressDocument& document, PrinterService& printer, const PrintChoice& choice)
{
    // The catalogue gives the defaults; the lines below overwrite size and flap with the
    // document's own values.
    PrintSetupInput input = PrintSetupInput::forPaper(document.paperIndex());
    input.direction = document.writingDirection();
    input.paperWidthMm = document.PaperWidthMm();
    input.paperHeightMm = document.PaperHeightMm();
    // The position boxes are read by index: 3 the flap, 0 the top, 1 the left, 2 the sender
    // adjustment.
    input.flapMm = NumericValue(document.TextIchi(3));
    input.adjustTopMm = NumericValue(document.TextIchi(0));
    input.adjustLeftMm = NumericValue(document.TextIchi(1));
    input.adjustSenderMm = NumericValue(document.TextIchi(2));
    input.paperSettingIndex = choice.paperSettingIndex;
    input.paperSettingText = choice.paperSettingText;
    input.postcardPaperNumber = choice.postcardPaperNumber;
    input.senderShift = document.preparedSheet().previewOffsets.SenderShift;
    // Otherwise input.stamp stays a null image.
    if (document.stamp().shown)
        input.stamp = document.stamp().picture;
    return SetUpPrinter(input, printer);
}

QList<PrintProblem> PrintCommand::checkPage(const PrinterDocument& page, const AddressDocument& document,
                                            const TextEngine& engine, const PageCheck& check, int position)
{
    QList<PrintProblem> problems;
    // Without an answer nobody could be asked, so the page is not checked and the list stays
    // empty.
    if (!check.isOn())
        return problems;
    const AddressSheet sheet = document.addressSheet();
    for (const QString& message :
         PrintCheck::check(engine, page.placedOnPage(), page.picturesOnPage(), page.printerPage(), sheet,
                           check.postalIndex)) {
        // A group entry (position above 0) carries addressee field 4 as its name. A single print
        // carries an empty name, so line() shows the message alone.
        problems.append({position, position > 0 ? sheet.addressee[4] : QString(), message});
    }
    return problems;
}

std::optional<Error> PrintCommand::run(const AddressDocument& document, PrinterService& printer, const TextEngine& engine,
                                       const PrintChoice& choice, const QString& driveRoot, const QString& toFile,
                                       const PageCheck& check)
{
    // The set-up turns and names the paper before the document starts, so every page of it,
    // the empty first page too, is the sheet the set-up chose.
    const PrintSetupResult setup = setUp(document, printer, choice);
    PrintJob job(printer, engine);
    PrinterDocument& page = job.begin();
    // Added before any copy is drawn, so the empty page comes first.
    if (startsWithEmptyPage(driveRoot))
        page.newPage();
    PrintCurrentAddress(page, document, setup, CopiesOfText(choice.copiesText));
    // Every copy is the same page: the last one drawn stands for them all.
    const QList<PrintProblem> problems = checkPage(page, document, engine, check);
    // The answer is asked only when something was found. Declining aborts the job and returns no
    // error, the same as a print that succeeded.
    if (!problems.isEmpty() && !check.answer(problems)) {
        job.abort();
        return std::nullopt;
    }
    // An empty toFile sends the job to the printer; otherwise the same document goes to that path
    // and nothing is printed.
    return toFile.isEmpty() ? job.end() : job.endToFile(toFile);
}

}  // namespace quenby
