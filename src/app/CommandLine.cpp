/*
 * Turns the program's arguments into one CommandLine. parse sorts the first argument into a plain
 * word or an option, checks how many operands each option allows, and passes the trailing PDF file
 * of the printing actions to one shared check. Every refusal goes through one lambda, so an error
 * always leaves action Error, no file, strict off and a message ending with the pointer to --help.
 * paperNamed resolves the paper of --calibration.
 */
#include "app/CommandLine.h"

#include <algorithm>

#include "base/PaperCatalogue.h"
#include "document/DocumentStartUp.h"
#include "suite/SuiteNames.h"

namespace quenby {

namespace {

// Any argument starting with '-' counts, so "-" alone or "-1" is an option, and after a plain
// first word it turns the mix into an error.
bool IsOption(const QString& argument)
{
    return argument.startsWith(QLatin1Char('-'));
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine c;
    // Clears file and strict before returning a copy of c, so an error never carries a file or a
    // --strict set before the failure was found.
    auto fail = [&c](const QString& message) {
        c.action = Action::Error;
        c.file.clear();
        c.strict = false;
        c.error = message + QStringLiteral("（使い方は quenby --help）");
        return c;
    };
    // operands is taken by value, so removing --strict leaves the caller's list alone. --strict is
    // stripped, wherever it stands, only under --print (the default, also used by zapp5 --print);
    // after --calibration it stays an operand and fails the .pdf check. Example: "--print --strict
    // out.PDF" gives strict true and file out.PDF, since the extension is matched
    // case-insensitively; "--print a.pdf b.pdf" fails.
    auto takePrintFile = [&c, &fail](QStringList operands, const QString& option = QStringLiteral("--print")) {
        if (option == QLatin1String("--print"))
            c.strict = operands.removeAll(QStringLiteral("--strict")) > 0;
        if (operands.size() > 1)
            return fail(QStringLiteral("%1 には書き出す PDF ファイルを一つだけ指定できます").arg(option));
        c.file = operands.value(0);
        if (!c.file.isEmpty() && !c.file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return fail(QStringLiteral("%1 の書き出し先は .pdf のファイルにして下さい: %2").arg(option, c.file));
        return c;
    };
    // No arguments keep the default action, the window.
    if (arguments.isEmpty())
        return c;
    if (!IsOption(arguments.first())) {
        // The address book's hand-over, printed without the window.
        if (arguments.size() >= 2 && arguments.first() == SuiteNames::kHandOffArgument
            && arguments[1] == QLatin1String("--print")) {
            c.action = Action::PrintGroup;
            return takePrintFile(arguments.mid(2));
        }
        // Plain words start the window, which looks for exactly "zapp5"; an option among them
        // would otherwise be ignored and leave a script waiting on a window.
        if (std::none_of(arguments.begin(), arguments.end(), IsOption))
            return c;
        return fail(QStringLiteral("この引数の組み合わせは使えません: %1").arg(arguments.join(QLatin1Char(' '))));
    }
    const QString& option = arguments.first();
    const qsizetype operands = arguments.size() - 1;
    if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
        if (operands != 0)
            return fail(QStringLiteral("%1 は引数をとりません").arg(option));
        c.action = Action::Help;
    } else if (option == QLatin1String("--version")) {
        if (operands != 0)
            return fail(QStringLiteral("%1 は引数をとりません").arg(option));
        c.action = Action::Version;
    } else if (option == QLatin1String("--render")) {
        if (operands != 1)
            return fail(QStringLiteral("--render には書き出すファイルを一つ指定して下さい"));
        c.action = Action::Render;
        c.file = arguments[1];
    } else if (option == QLatin1String("--print")) {
        c.action = Action::Print;
        return takePrintFile(arguments.mid(1));
    } else if (option == QLatin1String("--calibration")) {
        if (operands == 0)
            return fail(QStringLiteral("--calibration には用紙の番号か名前を指定して下さい"));
        c.action = Action::Calibration;
        // arguments[1] exists because operands is at least 1 here; the operands after the paper go
        // to the file check, whose messages name --calibration.
        c.paperIndex = paperNamed(arguments[1]);
        if (c.paperIndex < 0)
            return fail(QStringLiteral("そのような用紙はありません: %1").arg(arguments[1]));
        return takePrintFile(arguments.mid(2), option);
    } else {
        return fail(QStringLiteral("不明なオプションです: %1").arg(option));
    }
    return c;
}

int CommandLine::paperNamed(const QString& text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return -1;
    bool isNumber = false;
    // A text that reads wholly as a number is only ever taken as an index: " 20 " outside the
    // catalogue gives -1 without trying the names.
    const int index = wanted.toInt(&isNumber);
    if (isNumber)
        return PaperCatalogue::isValidIndex(index) ? index : -1;
    // The first entry whose trimmed name or row equals the text wins.
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        const PaperEntry& paper = PaperCatalogue::entry(i);
        if (paper.name.trimmed() == wanted || paper.row.trimmed() == wanted)
            return i;
    }
    return -1;
}

QString CommandLine::helpText()
{
    return QStringLiteral(
        "使い方: quenby [オプション]\n"
        "はがきと封筒に宛名と差出人を縦書き・横書きで印刷します。\n"
        "\n"
        "  quenby                  ウィンドウを開きます\n"
        "  quenby --render FILE    保存された設定でプレビューのページを FILE に書き出します\n"
        "                          (.png 300 dpi、.pdf、.jsonl)\n"
        "  quenby --print          保存された設定とプリンタ設定で現在の宛名を印刷します\n"
        "  quenby --print FILE.pdf 印刷する文書をプリンタへ送らず FILE.pdf に書き出します\n"
        "  quenby zapp5 --print [FILE.pdf]\n"
        "                          住所録から渡された宛先またはグループ全体を印刷します\n"
        "  quenby [zapp5] --print --strict [FILE.pdf]\n"
        "                          印刷前の確認で見つかった問題は一行ずつ標準エラーに出して\n"
        "                          印刷します。--strict では問題があれば何も印刷せず、\n"
        "                          終了コード 3 で終わります\n"
        "  quenby --calibration PAPER [FILE.pdf]\n"
        "                          用紙 PAPER（番号 0-14 か名前）の印刷位置の確認ページを印刷します\n"
        "  quenby --version        版を表示します\n"
        "  quenby --help           この説明を表示します\n");
}

QString CommandLine::versionText()
{
    return QStringLiteral("Quenby %1\n").arg(DocumentStartUp::kVersion);
}

}  // namespace quenby
