/*
 * Carries out the DesktopLauncher calls with Qt's own services, each one a direct hand-off.
 */
#include "platform/QtDesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace quenby {

QString QtDesktopLauncher::findProgram(const QString& name) const
{
    return QStandardPaths::findExecutable(name);
}

bool QtDesktopLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    // Returns at once; false only when the process could not be started.
    return QProcess::startDetached(program, arguments);
}

bool QtDesktopLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

}  // namespace quenby
