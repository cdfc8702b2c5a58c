#pragma once

#include <QString>
#include <QStringList>

namespace quenby::pimbr {

// The address book's command line:
//
//   pimbr.exe [zapp5]                      the window ("zapp5": started by Quenby)
//   pimbr.exe --import FILE [--group NAME] imports into a group without a window
//   pimbr.exe --print-group N [FILE.pdf]   hands group N over and runs "quenby zapp5 --print"
//   pimbr.exe --help | --version
struct PimbrCommandLine {
    enum class Action { Window, Import, PrintGroup, Help, Version, Error };

    Action action = Action::Window;
    bool startedByQuenby = false;  // "zapp5"
    QString file;                  // the file to import, or the PDF to print into
    QString group;                 // --group's name
    int groupNumber = 0;           // --print-group's number
    QString error;                 // for Action::Error

    static PimbrCommandLine parse(const QStringList& arguments);
    static QString helpText();
    static QString versionText();
};

}  // namespace quenby::pimbr
