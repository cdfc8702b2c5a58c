#pragma once

#include <QString>

namespace quenby {

// A data file that could not be written. The previous file, if any, is still in place,
// because every file is written to a temporary file first and renamed only when complete.
struct SaveError {
    enum class Kind { Settings, Sender };

    Kind kind = Kind::Settings;
    QString path;    // the file that was to be written
    QString reason;  // what the system said

    // The text the main window shows in its message box, naming the file that was not saved.
    QString message() const;
};

}  // namespace quenby
