#include "apps/pimbr/PimbrCommandLine.h"

#include "apps/pimbr/GroupFile.h"
#include "suite/SuiteNames.h"

namespace quenby::pimbr {

namespace {

PimbrCommandLine failure(const QString& error)
{
    PimbrCommandLine command;
    command.action = PimbrCommandLine::Action::Error;
    command.error = error;
    return command;
}

}  // namespace

PimbrCommandLine PimbrCommandLine::parse(const QStringList& arguments)
{
    PimbrCommandLine command;
    if (arguments.isEmpty())
        return command;
    const QString& first = arguments.first();
    if (arguments.size() == 1 && first == SuiteNames::kHandOffArgument) {
        command.startedByQuenby = true;
        return command;
    }
    if (arguments.size() == 1 && (first == QLatin1String("--help") || first == QLatin1String("-h"))) {
        command.action = Action::Help;
        return command;
    }
    if (arguments.size() == 1 && first == QLatin1String("--version")) {
        command.action = Action::Version;
        return command;
    }
    if (first == QLatin1String("--import")) {
        if (arguments.size() == 2 || (arguments.size() == 4 && arguments[2] == QLatin1String("--group"))) {
            command.action = Action::Import;
            command.file = arguments[1];
            command.group = arguments.size() == 4 ? arguments[3] : QString();
            if (arguments.size() == 4 && command.group.trimmed().isEmpty())
                return failure(QStringLiteral("--group needs a group name"));
            return command;
        }
        return failure(QStringLiteral("usage: --import FILE [--group NAME]"));
    }
    if (first == QLatin1String("--print-group")) {
        if (arguments.size() != 2 && arguments.size() != 3)
            return failure(QStringLiteral("usage: --print-group N [FILE.pdf]"));
        bool ok = false;
        const int number = arguments[1].toInt(&ok);
        bool digits = !arguments[1].isEmpty();
        for (QChar c : arguments[1])
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!ok || !digits || number < 1 || number > GroupFile::kLargestNumber)
            return failure(QStringLiteral("%1 is not a group number").arg(arguments[1]));
        command.action = Action::PrintGroup;
        command.groupNumber = number;
        command.file = arguments.value(2);
        if (command.file.startsWith(QLatin1String("--")))
            return failure(QStringLiteral("unknown option %1 (see --help)").arg(command.file));
        return command;
    }
    if (first.startsWith(QLatin1String("-")))
        return failure(QStringLiteral("unknown option %1 (see --help)").arg(first));
    return failure(QStringLiteral("unexpected argument %1 (see --help)").arg(arguments.join(QLatin1Char(' '))));
}

QString PimbrCommandLine::helpText()
{
    return QStringLiteral(
        "usage: pimbr.exe [zapp5]\n"
        "       pimbr.exe --import FILE [--group NAME]\n"
        "       pimbr.exe --print-group N [FILE.pdf]\n"
        "       pimbr.exe --help | --version\n"
        "The address book of Quenby. Without options it opens its window.\n"
        "--import reads a CSV (UTF-8 or CP932, comma or tab, a header row) or vCard file into the\n"
        "  group NAME (made when missing; a new group named after the file otherwise), prints the\n"
        "  group's number, and lists the rows it could not take on standard error with their line.\n"
        "  Exit status 0 when the group was written, 1 when nothing was.\n"
        "--print-group hands group N over to Quenby and runs \"quenby zapp5 --print [FILE.pdf]\" from\n"
        "  the program folder; the exit status is quenby's.\n");
}

QString PimbrCommandLine::versionText()
{
    return QStringLiteral("pimbr.exe %1\n").arg(SuiteNames::kVersion);
}

}  // namespace quenby::pimbr
