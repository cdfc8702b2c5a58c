#pragma once

#include <QString>

namespace quenby {

// Something a user can cause that did not work: what failed, on what, and why as the system
// said it. Lower layers fill it in and return it; the user interface shows message(), the one
// place where it becomes the program's words.
struct Error {
    enum class What {
        SaveSettings,       // "quen.ini"
        SaveSender,         // "quenS0.ini", "quenS1.ini", a sender of the sender library
        ReadSender,         // a sender of the sender library
        CreateDataFolder,   // the per-user data folder
        NoDataFolder,       // no place for the data folder is known
        WriteFile,          // a file the user asked for
        UnknownFileFormat,  // a file name whose extension names no format the program writes
        NoPrintSystem,      // the print server cannot be reached; subject: the printer
        NoPrinter,          // no such printer (none installed, or removed); subject: the printer, if any
        PrintRefused,       // the printer did not take the job
        PrintFailed,        // the job broke off while it was being sent; nothing is printed
        PrintUnconfirmed,   // the whole job was sent, but the print system never said it has it
        NoVersionMarker,    // the address book's version marker is missing; subject: the marker
        NoHandOverFile,     // the address book's hand-over file is missing or unreadable
        NoGroup,            // the handed-over group's folder is missing
        EmptyGroup,         // the handed-over group holds no entry; subject: its folder
        ReadEntry,          // an entry of the group could not be read; subject: the entry's file
    };

    What what = What::WriteFile;
    QString subject;  // the file, folder or printer concerned
    QString reason;   // what the system said, if anything

    QString message() const;
};

}  // namespace quenby
