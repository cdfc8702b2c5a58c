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
    if (arguments.isEmpty())
        return command;
    const QString& first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("--version")) {
        if (arguments.size() > 1)
            return Failed(QStringLiteral("%1 takes nothing more").arg(first));
        command.action = first == QLatin1String("--help") ? Action::Help : Action::Version;
        return command;
    }
    if (first == QLatin1String("--render")) {
        if (arguments.size() < 2 || arguments.size() > 3)
            return Failed(QStringLiteral("usage: kordo.exe --render FILE.png [TEXT]"));
        command.action = Action::Render;
        command.file = arguments[1];
        if (!command.file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return Failed(QStringLiteral("\"%1\": the picture is a .png file").arg(command.file));
        if (arguments.size() == 3) {
            QString text = arguments[2];
            text.replace(QLatin1Char('/'), QLatin1Char('\n'));
            const QStringList lines = text.split(QLatin1Char('\n'));
            if (lines.size() > StampSettings::kMaxTextLines || text.trimmed().isEmpty())
                return Failed(QStringLiteral("the text is one or two lines"));
            command.text = text;
        }
        return command;
    }
    if (first.startsWith(QLatin1String("--")))
        return Failed(QStringLiteral("unknown option %1").arg(first));
    if (arguments.size() > 2)
        return Failed(QStringLiteral("usage: kordo.exe CALLER [N]"));
    command.caller = first;
    if (arguments.size() == 2) {
        bool ok = false;
        const double n = arguments[1].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(n) || std::abs(n) < StampSettings::kShortest || std::abs(n) > StampSettings::kLongest)
            return Failed(QStringLiteral("N is a length in mm from %1 to %2, negative for a landscape paper, not \"%3\"")
                              .arg(StampSettings::kShortest)
                              .arg(StampSettings::kLongest)
                              .arg(arguments[1]));
        command.lengthMm = std::abs(n);
        command.turned = n < 0;
    }
    return command;
}

QString KordoCommandLine::helpText()
{
    return QStringLiteral(
        "usage: kordo.exe CALLER [N]\n"
        "       kordo.exe --render FILE.png [TEXT]\n"
        "       kordo.exe --help | --version\n"
        "Sarvo, the stamp-text tool: makes the stamp picture \"mquen.sys\" for Quenby.\n"
        "  CALLER [N]   the window, with the settings of \"quenstmp\" in the data folder; N is the\n"
        "               stamp's length in mm, negative for a landscape paper (the stamp turned).\n"
        "               OK writes \"mquen.sys\", saves \"quenstmp\" and sends 123_1 to %1.\n"
        "  --render     writes the stamp of \"quenstmp\" as a 600 dpi PNG, with TEXT instead of its\n"
        "               text when given (two lines separated by \"/\").\n"
        "For tests: with %2=1 in the environment the window presses OK at once and writes its\n"
        "messages to standard error.\n")
        .arg(SuiteNames::kQuenbyCaption, QLatin1String(kPressOkVariable));
}

QString KordoCommandLine::versionText()
{
    return QStringLiteral("Sarvo (kordo.exe) %1\n").arg(SuiteNames::kVersion);
}

}  // namespace quenby
