// talr.exe: the postal-code search. Started by Quenby with its caption (and ">>>" and a code),
// it shows a search window and answers with "tlrC.sys" and Shift+F9; for scripts,
//
//   talr.exe --lookup TEXT     prints the entries a code, a prefix or part of an address finds
//   talr.exe --help | --version
//
// The lookup runs without any application object, so that a script pays only for the index.
#include <QApplication>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "TalrLookup.h"
#include "TalrWindow.h"
#include "postal/PostalIndex.h"
#include "suite/SuiteNames.h"

namespace {

const char kUsage[] =
    "使い方: talr.exe [CAPTION[>>>CODE]]\n"
    "        talr.exe --lookup TEXT\n"
    "        talr.exe --help | --version\n"
    "日本郵便の郵便番号を検索します。CAPTION を渡すと、選んだ住所をデータフォルダの\n"
    "tlrC.sys に書き、その名前のウィンドウに Shift+F9 (120_1) を送ります。\n"
    "  --lookup   見つかった住所を 1 行に 1 件（郵便番号、タブ、都道府県 + 市区町村 + 町域）\n"
    "             出します。終了コードは見つかれば 0、一件もなければ 1、郵便番号データが\n"
    "             ないか壊れていれば 2 です。\n"
    "  --version  版と郵便番号データを表示します\n"
    "  --help     この説明を表示します\n"
    "郵便番号データはプログラムと同じフォルダの talr.idx、または環境変数\n"
    "QUENBY_POSTAL_INDEX が指すファイルです。\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--lookup") == 0) {
        if (argc != 3) {
            std::fputs("talr.exe: --lookup のあとに検索する文字をひとつ書いて下さい（使い方は talr.exe --help）\n", stderr);
            return 2;
        }
        return quenby::talr::RunLookup(QString::fromLocal8Bit(argv[2]), stdout, stderr);
    }
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        QString error;
        const auto index = quenby::postal::PostalIndex::open(quenby::talr::PostalIndexPath(), &error);
        std::printf("talr.exe %s\n%s\n", qPrintable(quenby::SuiteNames::kVersion),
                    (index ? QStringLiteral("郵便番号データ: %1（%2 件）").arg(index->source()).arg(index->size()) : error).toUtf8().constData());
        return 0;
    }
    if (argc >= 2 && std::strncmp(argv[1], "--", 2) == 0) {
        std::fprintf(stderr, "talr.exe: 不明なオプションです: %s（使い方は talr.exe --help）\n", argv[1]);
        return 2;
    }

    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    quenby::talr::TalrWindow window(quenby::talr::TalrWindow::Request::fromCommandLine(arguments.join(QLatin1Char(' '))));
    window.show();
    return app.exec();
}
