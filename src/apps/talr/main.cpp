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
    "usage: talr.exe [CAPTION[>>>CODE]]\n"
    "       talr.exe --lookup TEXT\n"
    "       talr.exe --help | --version\n"
    "Searches Japan Post's postal codes. With a caption, the entry chosen is written to tlrC.sys in the\n"
    "data folder and the window of that caption is sent Shift+F9 (120_1).\n"
    "--lookup prints one line per entry (code, a tab, prefecture + city + town) and exits with 0,\n"
    "with 1 when nothing matches and 2 when the postal index is missing or damaged.\n"
    "The index is talr.idx beside the program, or the file named by QUENBY_POSTAL_INDEX.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--lookup") == 0) {
        if (argc != 3) {
            std::fputs("talr.exe: --lookup takes one text (see --help)\n", stderr);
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
        std::fprintf(stderr, "talr.exe: unknown option %s (see --help)\n", argv[1]);
        return 2;
    }

    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    quenby::talr::TalrWindow window(quenby::talr::TalrWindow::Request::fromCommandLine(arguments.join(QLatin1Char(' '))));
    window.show();
    return app.exec();
}
