/*
 * Gathers the program's folder, name, data folder and command line from the running system into an
 * Environment.
 */
#include "platform/core/Environment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quenby {

Environment Environment::fromSystem(const QStringList& arguments)
{
    Environment env;
    // On Linux this link points to the running executable, even when it was started through
    // another link.
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    env.programFolder = exe.absolutePath();
    env.programName = exe.fileName();
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG base directory rules require.
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    env.appDataFolder = QDir::cleanPath(data);
    // cleanPath drops a trailing "/" except on "/" itself, so "/home/u/.local/share" becomes
    // "/home/u/.local/share/" and "/" is not doubled.
    env.driveRoot = env.appDataFolder.endsWith(QLatin1Char('/')) ? env.appDataFolder : env.appDataFolder + QLatin1Char('/');
    env.commandLine = arguments.mid(1).join(QLatin1Char(' '));
    return env;
}

}  // namespace quenby
