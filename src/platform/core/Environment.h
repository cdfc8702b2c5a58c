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
    // The root of the suite's shared tree, where "zrpath.txt" and "newpage.*" are looked for: the
    // user's data home (appDataFolder) ending in "/". The companions' own files there are the
    // user's, so a program installed under /usr still reaches them.
    QString driveRoot;
    QString commandLine;     // the arguments as one text, joined by single spaces

    static Environment fromSystem(const QStringList& arguments);
};

}  // namespace quenby
