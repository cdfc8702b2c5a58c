/*
 * Runs the address book's commands without a window. RunImport reads a CSV or vCard file, maps its
 * columns, turns the rows into records and appends them to a named group. RunPrintGroup writes the
 * hand-over files, then runs quenby and waits for it to finish. Both write UTF-8 text to the
 * streams they are given and return 0 on success.
 */
#include "apps/pimbr/ScriptCommands.h"

#include <QFileInfo>
#include <QProcess>

#include "apps/pimbr/AddressBook.h"
#include "apps/pimbr/HandOver.h"
#include "apps/pimbr/import/AddressTable.h"
#include "apps/pimbr/import/ImportColumns.h"
#include "apps/pimbr/import/ImportRecords.h"
#include "suite/SuiteNames.h"

namespace quenby::pimbr {

namespace {

void print(std::FILE* stream, const QString& text)
{
    // Bytes go out as UTF-8 with no conversion to the console's code page.
    std::fputs(text.toUtf8().constData(), stream);
}

}  // namespace

int RunImport(AddressBook& book, const QString& file, const QString& groupName, std::FILE* out, std::FILE* err)
{
    const TableRead read = readAddressFile(file);
    if (read.error) {
        print(err, QStringLiteral("pimbr.exe: %1\n").arg(*read.error));
        return 1;
    }
    const ImportResult result = toRecords(read.table, recogniseColumns(read.table.header));
    // Rejected rows are reported but do not stop the import; only a file with no usable records
    // fails.
    for (const RowProblem& problem : result.problems)
        print(err, QStringLiteral("%1:%2: %3\n").arg(file).arg(problem.line).arg(problem.reason));
    if (result.records.isEmpty()) {
        print(err, QStringLiteral("pimbr.exe: 「%1」に取り込める宛先がありません\n").arg(file));
        return 1;
    }
    QString error;
    // completeBaseName drops only the last suffix: "friends.backup.csv" names the group
    // "friends.backup".
    const QString name = groupName.isEmpty() ? QFileInfo(file).completeBaseName() : groupName;
    const std::optional<int> number = book.groupNamed(name, &error);
    // If groupNamed fails, addEntries is never called, so error holds the message from whichever
    // step failed.
    if (!number || !book.addEntries(*number, result.records, &error)) {
        print(err, QStringLiteral("pimbr.exe: %1\n").arg(error));
        return 1;
    }
    print(out, QStringLiteral("%1\n").arg(*number));
    return 0;
}

int RunPrintGroup(const AddressBook& book, int number, const QString& pdf, const QString& programFolder, std::FILE* err)
{
    if (auto problem = HandOver::writeGroup(book, number)) {
        print(err, QStringLiteral("pimbr.exe: %1\n").arg(*problem));
        return 1;
    }
    QStringList arguments{SuiteNames::kHandOffArgument, QStringLiteral("--print")};
    if (!pdf.isEmpty())
        arguments << QFileInfo(pdf).absoluteFilePath();  // quenby runs in the program folder
    QProcess quenby;
    // quenby's stdout and stderr pass straight through to this process's streams.
    quenby.setProcessChannelMode(QProcess::ForwardedChannels);
    quenby.setWorkingDirectory(programFolder);
    quenby.start(HandOver::quenbyPath(programFolder), arguments);
    // -1 waits with no time limit.
    if (!quenby.waitForStarted(-1)) {
        print(err, QStringLiteral("pimbr.exe: 「%1」を起動できません（%2）\n").arg(HandOver::quenbyPath(programFolder), quenby.errorString()));
        return 1;
    }
    quenby.waitForFinished(-1);
    // A crash ends with status 1; otherwise quenby's own exit code is passed on.
    if (quenby.exitStatus() != QProcess::NormalExit) {
        print(err, QStringLiteral("pimbr.exe: quenby が異常終了しました\n"));
        return 1;
    }
    return quenby.exitCode();
}

}  // namespace quenby::pimbr
