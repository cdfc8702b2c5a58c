#pragma once

#include <QString>
#include <QStringList>

namespace quenby {

// What the program was asked to do. Arguments that are no option of ours ("zapp5", or anything
// a companion passes) start the window and reach it as the command line; an option among them
// is taken only as "zapp5 --print [--strict] [FILE.pdf]", and any other mix is an error.
struct CommandLine {
    enum class Action { Window, Render, Print, PrintGroup, Help, Version, Error };

    Action action = Action::Window;
    QString file;   // the file of --render; of --print and zapp5 --print, empty to print
    QString error;  // one line, for Action::Error
    bool strict = false;  // --strict with --print: a page the check finds fault with prints nothing

    static CommandLine parse(const QStringList& arguments);  // without the program's name

    static QString helpText();
    static QString versionText();
};

}  // namespace quenby
