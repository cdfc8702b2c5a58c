#pragma once

#include <QString>

namespace quenby {

// Why a printer could not be asked or a document not printed: which printer, and what the
// print system said.
struct PrinterError {
    enum class Kind {
        NoPrintSystem,  // the print server cannot be reached
        NoPrinter,      // no such printer (none installed, or removed)
        Refused,        // the printer did not take the job
        Failed,         // the job broke off while it was being sent; nothing is printed
        CannotWrite,    // the document could not be written to its file
    };

    Kind kind = Kind::Failed;
    QString printer;  // device name, or the file for CannotWrite
    QString reason;   // the print system's own words

    // The text of the message box.
    QString message() const;
};

}  // namespace quenby
