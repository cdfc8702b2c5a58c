#include "platform/core/Environment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace quenby {

Environment Environment::fromSystem(const QStringList& arguments)
{
    Environment env;
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    env.programFolder = exe.absolutePath();
    env.programName = exe.fileName();
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    env.appDataFolder = QDir::cleanPath(data);
    QString root = QStorageInfo(env.programFolder).rootPath();
    if (root.isEmpty())
        root = QStringLiteral("/");
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    env.driveRoot = root;
    env.commandLine = arguments.mid(1).join(QLatin1Char(' '));
    return env;
}

}  // namespace quenby
