#include "suite/DataFolder.h"

#include <QDir>
#include <QFileInfo>

#include "base/TextFile.h"

namespace quenby {

DataFolder::Result DataFolder::determine(const Environment& environment)
{
    Result result;
    QString name = QFileInfo(environment.programFolder).fileName();
    // A program that sits directly in "/" has no folder name of its own; its executable's
    // name keeps the data apart from everything else in the application-data folder.
    if (name.isEmpty())
        name = environment.programName;
    if (environment.appDataFolder.isEmpty() || name.isEmpty()) {
        result.error = Error{Error::What::NoDataFolder, QString(), QString()};
        return result;
    }
    result.path = environment.appDataFolder + QLatin1Char('/') + name;
    const QFileInfo info(result.path);
    if (info.isDir())
        return result;
    if (info.exists() || !QDir().mkpath(result.path)) {
        result.error = Error{Error::What::CreateDataFolder, result.path, QString()};
    }
    return result;
}

QString DataFolder::determineSuiteRoot(const Environment& environment)
{
    const QString root = environment.driveRoot;
    const TextFileRead file = ReadTextFile(root + QStringLiteral("zrpath.txt"), EscapedText::Keep, 1);
    if (!file.exists || !file.error.isEmpty() || file.lines.isEmpty())
        return root;
    // The companions write it with CR LF; one written by hand on Linux ends its line at LF.
    const QString named = file.lines.first().section(QLatin1Char('\n'), 0, 0);
    if (named.isEmpty() || !QFileInfo(named).isDir())
        return root;
    // The companions append their folders' names to it ("Pimb_Data/Gro3") with nothing between.
    return named.endsWith(QLatin1Char('/')) ? named : named + QLatin1Char('/');
}

}  // namespace quenby
