#include "platform/widgets/QtDesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include "platform/core/KeyCommandSender.h"

namespace quenby {

namespace {
// A companion's window answers once it has handled the message, as a sent window message
// would; one that hangs is given up after this long, so this window does not hang with it.
constexpr std::chrono::milliseconds kCompanionWait{30000};
}  // namespace

QString QtDesktopLauncher::findProgram(const QString& name) const
{
    return QStandardPaths::findExecutable(name);
}

bool QtDesktopLauncher::startProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool QtDesktopLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool QtDesktopLauncher::activateWindow(const QString& caption)
{
    return KeyCommandSender::activate(caption, kCompanionWait).outcome == KeyCommandSender::Outcome::Handled;
}

bool QtDesktopLauncher::sendKeyCommand(const QString& caption, const QString& command)
{
    return KeyCommandSender::sendKeyCommand(caption, command, 0, kCompanionWait).outcome
           == KeyCommandSender::Outcome::Handled;
}

}  // namespace quenby
