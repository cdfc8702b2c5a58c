#include "print/BatchPrint.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "document/AddressDocument.h"
#include "platform/core/Prompter.h"
#include "print/PrintCommand.h"
#include "print/PrintCopies.h"
#include "print/PrintCurrentAddress.h"
#include "print/PrintJob.h"
#include "senders/GroupHandOff.h"

namespace quenby {

namespace {

// The positions of the walked list, counted from 0, that a range of entries counted from 1
// covers: a - 1 <= i <= b - 1.
struct Positions {
    int first = 0;
    int last = -1;
    int count() const { return last - first + 1; }
};

Positions PositionsOf(const BatchRange& range)
{
    const double a = NumericValue(range.first);
    const double b = NumericValue(range.last);
    if (!std::isfinite(a) || !std::isfinite(b))
        return {};
    return {int(std::ceil(a - 1)), int(std::floor(b - 1))};
}

}  // namespace

BatchRange BatchRange::all(int groupSize)
{
    return {QStringLiteral("1"), NumberText(groupSize)};
}

QString BatchPrint::progressText(int done, int count)
{
    return QStringLiteral("印刷中 %1 / %2").arg(std::min(done + 1, count)).arg(count);
}

std::optional<QString> BatchPrint::rangeProblem(int groupSize, const BatchRange& range)
{
    if (groupSize <= 0)
        return kEmptyGroupMessage;
    const double a = NumericValue(range.first);
    const double b = NumericValue(range.last);
    // A range such as 1.2 to 1.8 passes the comparisons but holds no entry: printing it would
    // hand the printer an empty document, so it is as wrong as 3 to 2.
    if (!std::isfinite(a) || !std::isfinite(b) || b < a || a < 1 || b > groupSize || PositionsOf(range).count() < 1)
        return kWrongRangeMessage;
    return std::nullopt;
}

BatchPrint::Result BatchPrint::run(AddressDocument& document, GroupHandOff& group, PrinterService& printer,
                                   const TextEngine& engine, Prompter& prompter, const PrintChoice& choice,
                                   const BatchRange& range, const QString& driveRoot, const Progress& progress,
                                   const QString& toFile, const PageCheck& check)
{
    // Checked before the printer is touched: a refused run leaves the printer as it was.
    if (const auto problem = rangeProblem(group.size(), range)) {
        prompter.ask(AddressDocument::kCaption, *problem, Prompter::Icon::Information, Prompter::Buttons::Ok);
        return {Outcome::Refused, std::nullopt};
    }
    const Positions positions = PositionsOf(range);
    // The progress counts the pages printed: an entry whose file has gone prints none.
    int count = 0;
    for (int i = positions.first; i <= positions.last; ++i)
        count += group.isGone(i) ? 0 : 1;
    // The window shows again the entry it showed before the run, not the last one printed.
    const GroupHandOff::KeptSelection kept(group);
    const GroupHandOff::ReadingAhead reading(group, positions.first, positions.last);

    // One set-up for the whole run. Its offsets and the paper size it lays the square envelope
    // out on are values of their own, untouched by the layout each entry's loading runs, so every
    // entry is drawn with them as a single print of it would be.
    const PrintSetupResult setup = PrintCommand::setUp(document, printer, choice);
    const int copies = CopiesOfText(choice.copiesText);
    PrintJob job(printer, engine);
    PrinterDocument& page = job.begin();
    if (PrintCommand::startsWithEmptyPage(driveRoot))
        page.newPage();
    QList<PrintProblem> problems;
    std::optional<Error> unread;
    int pages = 0;

    for (int i = positions.first; i <= positions.last; ++i) {
        if (progress && !progress(std::min(pages, count), count)) {
            job.abort();
            return {Outcome::Cancelled, std::nullopt};
        }
        const QString name = group.entryName(i);
        const bool isEntry = name.startsWith(GroupHandOff::kEntryMark);
        if (isEntry) {
            if (auto error = group.select(i)) {
                // An entry that cannot be read, deleted in the address book since the group was
                // handed over, gets no page: printing it would put the entry before it on its
                // card. The check lists it with the others and the rest can print; without a
                // check the run stops with nothing sent.
                if (!check.isOn()) {
                    job.abort();
                    return {Outcome::Failed, std::move(error)};
                }
                problems.append({i + 1, name, error->message()});
                if (!unread)
                    unread = std::move(error);
                continue;
            }
        }
        // Every page after the first on a page of its own; a place of the order list that names
        // no entry still gets its page, which stays empty.
        if (pages > 0)
            page.newPage();
        ++pages;
        if (!isEntry)
            continue;
        PrintCurrentAddress(page, document, setup, copies);
        problems += PrintCommand::checkPage(page, document, engine, check, i + 1);
    }
    if (progress && !progress(count, count)) {
        job.abort();
        return {Outcome::Cancelled, std::nullopt};
    }
    // Nothing of the range could be read: there is no page to send.
    if (pages == 0) {
        job.abort();
        return {Outcome::Failed, std::move(unread)};
    }
    if (!problems.isEmpty() && !check.answer(problems)) {
        job.abort();
        return {Outcome::Held, std::nullopt};
    }
    const int sheets = page.pageCount();
    if (auto error = toFile.isEmpty() ? job.end() : job.endToFile(toFile))
        return {Outcome::Failed, std::move(error)};
    return {Outcome::Printed, std::nullopt, sheets};
}

}  // namespace quenby
