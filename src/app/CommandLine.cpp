#include "app/CommandLine.h"

#include "document/DocumentStartUp.h"

namespace quenby {

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine c;
    if (arguments.isEmpty() || !arguments.first().startsWith(QLatin1Char('-')))
        return c;
    const QString& option = arguments.first();
    const qsizetype operands = arguments.size() - 1;
    auto fail = [&c](const QString& message) {
        c.action = Action::Error;
        c.file.clear();
        c.error = message + QStringLiteral("（使い方は quenby --help）");
        return c;
    };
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
        if (operands > 1)
            return fail(QStringLiteral("--print には書き出す PDF ファイルを一つだけ指定できます"));
        c.action = Action::Print;
        c.file = arguments.value(1);
        if (!c.file.isEmpty() && !c.file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return fail(QStringLiteral("--print の書き出し先は .pdf のファイルにして下さい: %1").arg(c.file));
    } else {
        return fail(QStringLiteral("不明なオプションです: %1").arg(option));
    }
    return c;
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
        "  quenby --version        版を表示します\n"
        "  quenby --help           この説明を表示します\n");
}

QString CommandLine::versionText()
{
    return QStringLiteral("Quenby %1\n").arg(DocumentStartUp::kVersion);
}

}  // namespace quenby
