#pragma once

#include <QString>
#include <QStringList>

namespace quenby {

// What the program was asked to do. Arguments that are no option of ours ("zapp5", or anything
// a companion passes) start the window and reach it as the command line; an option among them
// is taken only as "zapp5 --print [--strict] [FILE.pdf]", and any other mix is an error.
struct CommandLine {
    enum class Action { Window, Render, Print, PrintGroup, Calibration, Help, Version, Error };

    Action action = Action::Window;
    QString file;   // the file of --render; of --print, zapp5 --print and --calibration, empty to print
    int paperIndex = -1;  // the paper of --calibration
    QString error;  // one line, for Action::Error
    bool strict = false;  // --strict with --print: a page the check finds fault with prints nothing

    static CommandLine parse(const QStringList& arguments);  // without the program's name

    // The paper a command line names: its index (0-14), its name, or its row as the paper list
    // shows it, spaces around it ignored; -1 for none.
    static int paperNamed(const QString& text);

    static QString helpText();
    static QString versionText();
};

}  // namespace quenby
