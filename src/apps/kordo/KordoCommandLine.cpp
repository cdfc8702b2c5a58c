/*
 * Parses kordo.exe's arguments into one action: help, version, a PNG render, or the default window
 * with a caller and an optional length. Any mistake becomes Action::Error carrying a one-line
 * Japanese message. The checks run in order, so an unknown "--" option is rejected before
 * positional arguments are counted.
 */
#include "apps/kordo/KordoCommandLine.h"

#include <cmath>

#include "suite/StampSettings.h"
#include "suite/SuiteNames.h"

namespace quenby {

namespace {

KordoCommandLine Failed(const QString& error)
{
    KordoCommandLine command;
    command.action = KordoCommandLine::Action::Error;
    command.error = error;
    return command;
}

}  // namespace

KordoCommandLine KordoCommandLine::parse(const QStringList& arguments)
{
    KordoCommandLine command;
    // No arguments: the command is returned as constructed, with no caller and no length.
    if (arguments.isEmpty())
        return command;
    const QString& first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("--version")) {
        // "--help" and "--version" must stand alone; "--help x" is an error, not help.
        if (arguments.size() > 1)
            return Failed(QStringLiteral("%1 は引数をとりません").arg(first));
        command.action = first == QLatin1String("--help") ? Action::Help : Action::Version;
        return command;
    }
    if (first == QLatin1String("--render")) {
        if (arguments.size() < 2 || arguments.size() > 3)
            return Failed(QStringLiteral("使い方: kordo.exe --render FILE.png [TEXT]"));
        command.action = Action::Render;
        command.file = arguments[1];
        if (!command.file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return Failed(QStringLiteral("「%1」: 画像は .png ファイルにします").arg(command.file));
        if (arguments.size() == 3) {
            QString text = arguments[2];
            // "/" marks a line break, so "山田/太郎" gives two lines, measured against kMaxTextLines;
            // text that is only spaces is refused.
            text.replace(QLatin1Char('/'), QLatin1Char('\n'));
            const QStringList lines = text.split(QLatin1Char('\n'));
            if (lines.size() > StampSettings::kMaxTextLines || text.trimmed().isEmpty())
                return Failed(QStringLiteral("文字は 1 行か 2 行にします"));
            command.text = text;
        }
        return command;
    }
    // Reached only after the known options, so any other "--" word is rejected rather than taken
    // as a caller.
    if (first.startsWith(QLatin1String("--")))
        return Failed(QStringLiteral("不明なオプションです: %1（使い方は kordo.exe --help）").arg(first));
    if (arguments.size() > 2)
        return Failed(QStringLiteral("使い方: kordo.exe CALLER [N]"));
    command.caller = first;
    if (arguments.size() == 2) {
        bool ok = false;
        const double n = arguments[1].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(n) || std::abs(n) < StampSettings::kShortest || std::abs(n) > StampSettings::kLongest)
            return Failed(QStringLiteral("N は %1 から %2 までの長さ (mm) で、横長の用紙では負の数にします（「%3」は使えません）")
                              .arg(StampSettings::kShortest)
                              .arg(StampSettings::kLongest)
                              .arg(arguments[1]));
        // The sign carries the orientation: "-90" gives lengthMm 90 and turned true, provided 90
        // lies within the allowed range.
        command.lengthMm = std::abs(n);
        command.turned = n < 0;
    }
    return command;
}

QString KordoCommandLine::helpText()
{
    // %1 is filled with the Quenby caption and %2 with the name of the test variable.
    return QStringLiteral(
        "使い方: kordo.exe CALLER [N]\n"
        "        kordo.exe --render FILE.png [TEXT]\n"
        "        kordo.exe --help | --version\n"
        "Sarvo（スタンプ文字ツール）: Quenby に貼るスタンプの画像「mquen.sys」を作ります。\n"
        "  CALLER [N]   ウィンドウを開きます。設定はデータフォルダの「quenstmp」から読みます。\n"
        "               N はスタンプの長さ (mm) で、横長の用紙では負の数（スタンプを回します）。\n"
        "               OK で「mquen.sys」を書き、「quenstmp」を保存して %1 へ 123_1 を送ります。\n"
        "  --render     「quenstmp」のスタンプを 600 dpi の PNG に書き出します。TEXT を渡すと\n"
        "               その文字で作ります（2 行は「/」で区切ります）。\n"
        "  --version    版を表示します\n"
        "  --help       この説明を表示します\n"
        "テスト用: 環境変数 %2=1 のとき、ウィンドウはすぐに OK を押し、メッセージを標準エラーに\n"
        "出します。\n")
        .arg(SuiteNames::kQuenbyCaption, QLatin1String(kPressOkVariable));
}

QString KordoCommandLine::versionText()
{
    return QStringLiteral("Sarvo (kordo.exe) %1\n").arg(SuiteNames::kVersion);
}

}  // namespace quenby
