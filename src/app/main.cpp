#include <QApplication>
#include <QIcon>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "app/CommandLine.h"
#include "app/HeadlessBatchPrint.h"
#include "app/HeadlessCalibration.h"
#include "app/HeadlessPrint.h"
#include "app/HeadlessPrinter.h"
#include "app/HeadlessRender.h"
#include "app/ProgressLine.h"
#include "base/WholeFile.h"
#include "document/DocumentStartUp.h"
#include "platform/core/KeyCommandSender.h"
#include "platform/printing/CupsPrinterService.h"
#include "platform/core/Environment.h"
#include "platform/text/FontconfigFaceList.h"
#include "platform/text/PangoTextEngine.h"
#include "platform/widgets/QtDesktopLauncher.h"
#include "platform/core/StreamPrompter.h"
#include "platform/core/UnixKeyCommandChannel.h"
#include "platform/widgets/QtPrompter.h"
#include "shell/Form1.h"
#include "suite/SuiteNames.h"

namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// A scripted run prints its own one-line errors; Qt's notes about the session are noise there.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, message + QLatin1Char('\n'));
}

// "quenby --render FILE": the preview page into a file, for scripts and regression checks.
int renderWithoutWindow(const QString& file)
{
    const quenby::Environment environment = quenby::Environment::fromSystem(QCoreApplication::arguments());
    quenby::StreamPrompter prompter(stderr);
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;
    if (const auto error = quenby::HeadlessRender::run(environment, prompter, faceList, engine, file)) {
        print(stderr, QStringLiteral("quenby: %1\n").arg(error->message()));
        return 1;
    }
    return 0;
}

constexpr int kHeldByTheCheck = 3;
constexpr qsizetype kProblemBlockBytes = 16 * 1024;

// What the check before printing found, one line each on standard error; with --strict the
// print is held back.
struct ProblemLines {
    bool strict = false;
    bool held = false;

    bool operator()(const QList<quenby::PrintProblem>& problems)
    {
        // Written in blocks, not a write a line: a batch of thousands may find something on
        // each card, and a block stays small whatever their number.
        QByteArray block;
        for (const quenby::PrintProblem& problem : problems) {
            block += QStringLiteral("quenby: %1\n").arg(problem.line()).toUtf8();
            if (block.size() >= kProblemBlockBytes) {
                std::fwrite(block.constData(), 1, size_t(block.size()), stderr);
                block.clear();
            }
        }
        std::fwrite(block.constData(), 1, size_t(block.size()), stderr);
        held = strict;
        return !strict;
    }
};

// "quenby --print [FILE.pdf]": the current address to the printer, or the document into a file.
int printWithoutWindow(quenby::CupsPrinterService& printer, const QString& file, bool strict)
{
    const quenby::Environment environment = quenby::Environment::fromSystem(QCoreApplication::arguments());
    quenby::StreamPrompter prompter(stderr);
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;
    QString notice;
    ProblemLines problems{strict};
    const auto error = quenby::HeadlessPrint::run(environment, prompter, faceList, engine, printer, file, &notice,
                                                  std::ref(problems));
    // A job that waits in a stopped queue was still taken: said, but not a failure.
    QString line = error ? *error : notice;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (!line.isEmpty())
        print(stderr, QStringLiteral("quenby: %1\n").arg(line));
    return error ? 1 : problems.held ? kHeldByTheCheck : 0;
}

// "quenby zapp5 --print [FILE.pdf]": the address book's hand-over, one address or a whole group,
// to the printer or into a file, with a progress line.
int printHandOverWithoutWindow(quenby::CupsPrinterService& printer, const QString& file, bool strict)
{
    const quenby::Environment environment = quenby::Environment::fromSystem(QCoreApplication::arguments());
    quenby::StreamPrompter prompter(stderr);
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;
    quenby::ProgressLine progress(stderr);
    QString notice;
    ProblemLines problems{strict};
    const auto error = quenby::HeadlessBatchPrint::run(environment, prompter, faceList, engine, printer, file,
                                                       std::ref(progress), &notice, std::ref(problems));
    progress.close();
    QString line = error ? *error : notice;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (!line.isEmpty())
        print(stderr, QStringLiteral("quenby: %1\n").arg(line));
    return error ? 1 : problems.held ? kHeldByTheCheck : 0;
}

// "quenby --calibration PAPER [FILE.pdf]": the paper's calibration page, to the printer or into a file.
int printCalibrationWithoutWindow(quenby::CupsPrinterService& printer, int paperIndex, const QString& file)
{
    const quenby::Environment environment = quenby::Environment::fromSystem(QCoreApplication::arguments());
    quenby::StreamPrompter prompter(stderr);
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;
    QString notice;
    const auto error =
        quenby::HeadlessCalibration::run(environment, prompter, faceList, engine, printer, paperIndex, file, &notice);
    QString line = error ? *error : notice;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (!line.isEmpty())
        print(stderr, QStringLiteral("quenby: %1\n").arg(line));
    return error ? 1 : 0;
}

// One window: a start while a window of the program runs brings that window to the front and,
// started by the address book with "zapp5", has it take the hand-over over; this start then
// ends. The exit status when that was done; nothing when no window listens (or the one that does
// would not take it), and this start opens its own window.
std::optional<int> handToRunningWindow(const QStringList& arguments)
{
    using quenby::KeyCommandSender;
    using namespace std::chrono_literals;
    const QString& caption = quenby::SuiteNames::kQuenbyCaption;
    const bool handOff = quenby::DocumentStartUp::isHandOffCommandLine(arguments.join(QLatin1Char(' ')));
    const KeyCommandSender::Result sent =
        handOff ? KeyCommandSender::handOver(caption, 30s) : KeyCommandSender::activate(caption, 30s);
    switch (sent.outcome) {
    case KeyCommandSender::Outcome::Handled:
        return 0;
    case KeyCommandSender::Outcome::NoWindow:
        return std::nullopt;
    case KeyCommandSender::Outcome::Refused:
    case KeyCommandSender::Outcome::Failed:
        break;
    }
    print(stderr, QStringLiteral("quenby: 起動中のウィンドウが引き継がなかったため、新しいウィンドウを開きます（%1）\n")
                      .arg(sent.detail));
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    // Before anything writes (a font cache, a settings file): past a file-size limit a write
    // then fails and is reported like a full disk, instead of killing the program.
    quenby::IgnoreFileSizeSignal();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quenby::CommandLine command = quenby::CommandLine::parse(arguments);
    switch (command.action) {
    case quenby::CommandLine::Action::Help:
        print(stdout, quenby::CommandLine::helpText());
        return 0;
    case quenby::CommandLine::Action::Version:
        print(stdout, quenby::CommandLine::versionText());
        return 0;
    case quenby::CommandLine::Action::Error:
        print(stderr, QStringLiteral("quenby: %1\n").arg(command.error));
        return 2;
    case quenby::CommandLine::Action::Render:
    case quenby::CommandLine::Action::Print:
    case quenby::CommandLine::Action::PrintGroup:
    case quenby::CommandLine::Action::Calibration:
        // A render or a print needs no display, so it runs on machines without one.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietMessages);
        break;
    case quenby::CommandLine::Action::Window:
        if (const auto handed = handToRunningWindow(arguments))
            return *handed;
        break;
    }

    // A print asks the print system first, before Qt starts: its answers take the longest, and
    // they come while the program starts and reads its faces.
    quenby::CupsPrinterService printer;
    if (command.action == quenby::CommandLine::Action::Print || command.action == quenby::CommandLine::Action::PrintGroup
        || command.action == quenby::CommandLine::Action::Calibration) {
        const QStringList withProgram = QStringList{QString::fromLocal8Bit(argv[0])} + arguments;
        printer.askAhead(quenby::HeadlessPrinter::savedPrinter(quenby::Environment::fromSystem(withProgram)));
    }

    if (command.action != quenby::CommandLine::Action::Window) {
        // Without a window no part of Qt's screen is needed: its platform and its own font
        // database would take longer to start than a card takes to print.
        QCoreApplication app(argc, argv);
        if (command.action == quenby::CommandLine::Action::Render)
            return renderWithoutWindow(command.file);
        if (command.action == quenby::CommandLine::Action::Print)
            return printWithoutWindow(printer, command.file, command.strict);
        if (command.action == quenby::CommandLine::Action::PrintGroup)
            return printHandOverWithoutWindow(printer, command.file, command.strict);
        return printCalibrationWithoutWindow(printer, command.paperIndex, command.file);
    }

    QApplication app(argc, argv);

    quenby::QtPrompter::loadJapaneseButtons(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quenby.svg")));
    const quenby::Environment environment = quenby::Environment::fromSystem(QCoreApplication::arguments());
    quenby::QtPrompter prompter;
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;
    quenby::QtDesktopLauncher launcher;
    quenby::UnixKeyCommandChannel channel;

    quenby::Form1 form(environment, prompter, faceList, engine, printer, launcher, &channel);
    // The address book that handed over is of another version: the window never opens.
    if (form.endsAtStartUp())
        return 0;
    // Another start opened its window in the same moment and has the channel: it stays the one
    // window, and takes over what this start was asked.
    if (form.anotherWindowListens()) {
        if (const auto handed = handToRunningWindow(arguments))
            return *handed;
    }
    prompter.setParentWidget(&form);
    form.show();
    // Ask for the focus: the first activation starts the drawing, and a desktop without a
    // window manager (a kiosk, a remote X session) would otherwise never give it.
    form.activateWindow();
    return app.exec();
}
