#pragma once

#include <QString>
#include <cstdio>

namespace quenby::pimbr {

class AddressBook;

// The address book's commands for scripts, run without a window. Each writes its result to out
// and its messages to err and returns the exit status.

// Imports an address file into the group of that name (made when missing; without a name, a
// group named after the file). Prints the group's number; each row that could not be taken goes
// to err as "FILE:LINE: reason". Nothing is written when the file cannot be read or a write
// fails.
int RunImport(AddressBook& book, const QString& file, const QString& groupName, std::FILE* out, std::FILE* err);

// Hands group N over ("pimb5.sys", and "zrPimbNList.sys" for a group in hand order) and runs
// "quenby zapp5 --print [FILE.pdf]" from the program folder; quenby's exit status.
int RunPrintGroup(const AddressBook& book, int number, const QString& pdf, const QString& programFolder, std::FILE* err);

}  // namespace quenby::pimbr
