// quenby-send: sends a key command ("120_1", Shift+F9), an activation or a hand-over to the
// window with a given caption over its key-command channel and waits until the window has
// handled it.
//
//   quenby-send [--caption CAPTION] [--id N] [--timeout SECONDS] KEY_COMMAND
//   quenby-send [--caption CAPTION] [--timeout SECONDS] --activate
//   quenby-send [--caption CAPTION] [--timeout SECONDS] --hand-over
//
// Exit codes: 0 handled; 1 no window listens, or the message was refused or failed (one line on
// standard error); 2 a command-line error.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <optional>

#include "platform/core/KeyCommandSender.h"
#include "suite/SuiteNames.h"

namespace {

// Default caption; it is kept in Options when no --caption is given and fills the %1 of the usage
// text.
const QString kDefaultCaption = quenby::SuiteNames::kQuenbyCaption;

// Every diagnostic goes through here. The text is converted to UTF-8, so captions and key commands
// outside ASCII print as given.
void printLine(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "quenby-send: %s\n", text.toUtf8().constData());
}

QString usage()
{
    return QStringLiteral("usage: quenby-send [--caption CAPTION] [--id N] [--timeout SECONDS] KEY_COMMAND\n"
                          "       quenby-send [--caption CAPTION] [--timeout SECONDS] --activate\n"
                          "       quenby-send [--caption CAPTION] [--timeout SECONDS] --hand-over\n"
                          "Sends a key command such as 120_1 (Shift+F9), an activation, or a hand-over (the window\n"
                          "takes the address book's pimb5.sys over, as a start with zapp5 would) to the window with\n"
                          "the caption (default \"%1\") and waits until it has been handled.\n")
        .arg(kDefaultCaption);
}

// The parsed command line. identifier only reaches sendKeyCommand, while activate and handOver
// choose the other two calls. timeout stays at the sender's kWaitForever unless --timeout sets it.
struct Options {
    QString caption = kDefaultCaption;
    quint32 identifier = 0;
    std::chrono::milliseconds timeout = quenby::KeyCommandSender::kWaitForever;
    bool activate = false;
    bool handOver = false;
    QString command;
    bool help = false;
};

// Nothing and an error line on a command-line error.
std::optional<Options> parse(const QStringList& arguments, QString& error)
{
    Options options;
    bool haveCommand = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Takes the next argument as the option's value and advances i past it, so the loop never
        // reads it again as a key command. At the end of the list it sets error and yields
        // nothing, as in "--caption" given last.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(argument);
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.help = true;
        } else if (argument == QLatin1String("--activate")) {
            options.activate = true;
        } else if (argument == QLatin1String("--hand-over")) {
            options.handOver = true;
        } else if (argument == QLatin1String("--caption")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            options.caption = *v;
        } else if (argument == QLatin1String("--id")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            bool ok = false;
            // toUInt reports negative, non-numeric and too large text through ok, which gives the
            // 0 to 4294967295 range the message names.
            options.identifier = v->toUInt(&ok);
            if (!ok) {
                error = QStringLiteral("--id takes a number from 0 to 4294967295, not \"%1\"").arg(*v);
                return std::nullopt;
            }
        } else if (argument == QLatin1String("--timeout")) {
            const auto v = value();
            if (!v)
                return std::nullopt;
            bool ok = false;
            const double seconds = v->toDouble(&ok);
            // Zero and negative seconds are refused. The upper bound of one day keeps seconds *
            // 1000 far inside qint64.
            if (!ok || seconds <= 0 || seconds > 86400) {
                error = QStringLiteral("--timeout takes a number of seconds up to 86400, not \"%1\"").arg(*v);
                return std::nullopt;
            }
            // The conversion truncates below a millisecond: "2.5" gives 2500 ms and "0.0125" gives
            // 12 ms.
            options.timeout = std::chrono::milliseconds(qint64(seconds * 1000));
        } else if (argument.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1").arg(argument);
            return std::nullopt;
        } else if (haveCommand) {
            error = QStringLiteral("one key command only");
            return std::nullopt;
        } else {
            options.command = argument;
            haveCommand = true;
        }
    }
    // --help skips the remaining checks, so "--activate --hand-over --help" still prints the
    // usage.
    if (options.help)
        return options;
    if (options.activate && options.handOver) {
        error = QStringLiteral("--activate and --hand-over exclude each other");
        return std::nullopt;
    }
    // Exactly one mode is allowed. With --activate or --hand-over a key command is an error, and
    // without either flag one is required; both faults meet where noCommand equals haveCommand.
    // --id is not checked here and has no effect in the other two modes.
    const bool noCommand = options.activate || options.handOver;
    if (noCommand == haveCommand) {
        error = noCommand ? QStringLiteral("%1 takes no key command").arg(options.activate ? "--activate" : "--hand-over")
                          : QStringLiteral("a key command, --activate or --hand-over is needed");
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // Drops the program name so parse sees only the user's words.
    arguments.removeFirst();

    QString error;
    const auto options = parse(arguments, error);
    if (!options) {
        // Every command-line error exits with 2, apart from the 1 that a sending outcome gives.
        printLine(stderr, error + QStringLiteral(" (see --help)"));
        return 2;
    }
    if (options->help) {
        // The usage goes to standard output with exit 0, unlike errors, which go to standard
        // error.
        std::fputs(usage().toUtf8().constData(), stdout);
        return 0;
    }

    using quenby::KeyCommandSender;
    // activate is tested first, but parse has already refused it together with --hand-over, so the
    // order does not choose between them.
    const KeyCommandSender::Result result =
        options->activate   ? KeyCommandSender::activate(options->caption, options->timeout)
        : options->handOver ? KeyCommandSender::handOver(options->caption, options->timeout)
                            : KeyCommandSender::sendKeyCommand(options->caption, options->command, options->identifier, options->timeout);
    switch (result.outcome) {
    case KeyCommandSender::Outcome::Handled:
        return 0;
    case KeyCommandSender::Outcome::NoWindow:
        // detail is added in parentheses only when the sender gave one. Otherwise %2 becomes an
        // empty string.
        printLine(stderr, QStringLiteral("no window \"%1\" is listening%2")
                              .arg(options->caption, result.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(result.detail)));
        return 1;
    case KeyCommandSender::Outcome::Refused:
        printLine(stderr, QStringLiteral("the window \"%1\" did not take the message: %2").arg(options->caption, result.detail));
        return 1;
    case KeyCommandSender::Outcome::Failed:
        printLine(stderr, QStringLiteral("sending to \"%1\" failed: %2").arg(options->caption, result.detail));
        return 1;
    }
    // Reached only for an outcome value outside the four cases, which is treated as a failure.
    return 1;
}
