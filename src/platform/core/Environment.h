#pragma once

#include <QString>
#include <QStringList>

namespace quenby {

// Where the program stands, built once in main() and passed down, so that tests can run the
// whole program inside temporary folders.
struct Environment {
    QString programFolder;   // folder of the running executable, no trailing "/"
    QString programName;     // file name of the executable ("quenby")
    QString appDataFolder;   // $XDG_DATA_HOME, or ~/.local/share
    QString driveRoot;       // mount point of the file system holding the program folder, ending in "/"
    QString commandLine;     // the arguments as one text, joined by single spaces

    static Environment fromSystem(const QStringList& arguments);
};

}  // namespace quenby
