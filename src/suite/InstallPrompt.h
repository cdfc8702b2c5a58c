#pragma once

#include <QString>

namespace quenby {

class Prompter;

// The questions asked when a companion program is missing or of another version: each offers
// the maker's home page, where the program can be had.
enum class InstallPrompt {
    AddressBook,    // "pimbr.exe" missing for the address-book command
    PostalSearch,   // "talr.exe" missing
    StampTool,      // "kordo.exe" missing
    SenderLibrary,  // the address book's sender folders or "pimbr.exe" missing
    Version,        // the address book that handed over an address is of another version
};

// Asks; true when the user answered Yes, so the home page is to be opened.
bool AskInstallPrompt(Prompter& prompter, InstallPrompt prompt);

}  // namespace quenby
