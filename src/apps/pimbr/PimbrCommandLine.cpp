/*
 * Turns the program's arguments into one PimbrCommandLine. The checks run in order and the first
 * match returns. No arguments means the window, the hand-off argument alone means the window
 * started by the other program, and help or version count only when alone. --import and
 * --print-group check their own argument counts. Anything left over becomes Action::Error with a
 * message, built by the failure helper.
 */
#include "apps/pimbr/PimbrCommandLine.h"

#include "apps/pimbr/GroupFile.h"
#include "suite/SuiteNames.h"

namespace quenby::pimbr {

namespace {

// Builds a command that only carries Action::Error and the message. All other fields keep their
// defaults.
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
    // No arguments leaves the default Action::Window.
    if (arguments.isEmpty())
        return command;
    const QString& first = arguments.first();
    // The hand-off argument counts only when alone. Followed by anything else, it falls through to
    // the error messages at the end.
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
        // Only two forms are accepted: "--import FILE" (2 arguments) or "--import FILE --group
        // NAME" (4). Three arguments, or any fifth one, gets the usage message.
        if (arguments.size() == 2 || (arguments.size() == 4 && arguments[2] == QLatin1String("--group"))) {
            command.action = Action::Import;
            command.file = arguments[1];
            command.group = arguments.size() == 4 ? arguments[3] : QString();
            // A name of only spaces counts as missing.
            if (arguments.size() == 4 && command.group.trimmed().isEmpty())
                return failure(QStringLiteral("--group のあとにグループ名を書いて下さい"));
            return command;
        }
        return failure(QStringLiteral("使い方: pimbr.exe --import FILE [--group NAME]"));
    }
    if (first == QLatin1String("--print-group")) {
        if (arguments.size() != 2 && arguments.size() != 3)
            return failure(QStringLiteral("使い方: pimbr.exe --print-group N [FILE.pdf]"));
        bool ok = false;
        const int number = arguments[1].toInt(&ok);
        bool digits = !arguments[1].isEmpty();
        for (QChar c : arguments[1])
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // toInt also accepts a sign, e.g. "+3". The digit loop rejects that, while "03" still
        // gives 3. The range is 1 to GroupFile::kLargestNumber inclusive.
        if (!ok || !digits || number < 1 || number > GroupFile::kLargestNumber)
            return failure(QStringLiteral("「%1」はグループの番号ではありません").arg(arguments[1]));
        command.action = Action::PrintGroup;
        command.groupNumber = number;
        // value(2) gives an empty string when no PDF was named.
        command.file = arguments.value(2);
        // A PDF name that begins with "--" is taken as a mistyped option rather than a file.
        if (command.file.startsWith(QLatin1String("--")))
            return failure(QStringLiteral("不明なオプションです: %1（使い方は pimbr.exe --help）").arg(command.file));
        return command;
    }
    // Any other first argument starting with a dash is reported as an unknown option. Everything
    // else is reported with all arguments joined by spaces.
    if (first.startsWith(QLatin1String("-")))
        return failure(QStringLiteral("不明なオプションです: %1（使い方は pimbr.exe --help）").arg(first));
    return failure(QStringLiteral("「%1」は使えない引数です（使い方は pimbr.exe --help）").arg(arguments.join(QLatin1Char(' '))));
}

QString PimbrCommandLine::helpText()
{
    return QStringLiteral(
        "使い方: pimbr.exe [zapp5]\n"
        "        pimbr.exe --import FILE [--group NAME]\n"
        "        pimbr.exe --print-group N [FILE.pdf]\n"
        "        pimbr.exe --help | --version\n"
        "Quenby の住所録です。オプションなしではウィンドウを開きます。\n"
        "  --import       CSV（UTF-8 か CP932、カンマかタブ区切り、1 行目が見出し）か vCard の\n"
        "                 ファイルをグループ NAME に読み込みます（なければ作ります。--group が\n"
        "                 なければファイル名のグループを新しく作ります）。グループの番号を出し、\n"
        "                 読み込めなかった行は行番号とともに標準エラーに出します。グループを\n"
        "                 書いたときは終了コード 0、何も書かなかったときは 1 で終わります。\n"
        "  --print-group  グループ N を Quenby に渡し、プログラムのフォルダの\n"
        "                 「quenby zapp5 --print [FILE.pdf]」を実行します。終了コードは quenby の\n"
        "                 ものです。\n"
        "  --version      版を表示します\n"
        "  --help         この説明を表示します\n");
}

QString PimbrCommandLine::versionText()
{
    // The version comes from SuiteNames::kVersion, followed by a newline.
    return QStringLiteral("pimbr.exe %1\n").arg(SuiteNames::kVersion);
}

}  // namespace quenby::pimbr
