#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/Environment.h"

namespace quenby {

class AddressDocument;
class Prompter;

// The library of named senders: the sender block saved under a name as a small file in a
// folder of the address book's data tree, one folder per writing direction, recalled into the
// document in one edit, and deleted. It asks its questions through the prompter and never
// touches a widget; the sender panel keeps the mode, the folder and the name.
//
// A name never leaves its folder: saving cleans it so that no "/" remains and "." and ".." become
// full width, and recalling or deleting a name that is not a plain file name finds no file.
class SenderLibrary {
public:
    // The folders under SuiteRoot, for vertical and for horizontal writing. The address book
    // makes them.
    static inline const QString kVerticalFolder = QStringLiteral("Pimb_Data/Quenby_差出人縦");
    static inline const QString kHorizontalFolder = QStringLiteral("Pimb_Data/Quenby_差出人横");
    // The name proposed for a sender without a first name line.
    static inline const QString kUntitled = QStringLiteral("無題");

    SenderLibrary(AddressDocument& document, Prompter& prompter, const Environment& environment);

    // The folder of a writing direction (0 vertical, 1 horizontal) under SuiteRoot.
    QString folder(int direction) const;
    // The folder of the writing direction chosen now.
    QString currentFolder() const;
    // Both folders exist and the address book lies in the program folder. When not, the library
    // cannot be used and the install prompt is due.
    bool isInstalled() const;

    // The panel's title from the caption of the sender tick box CheckS(1): an ideographic space,
    // then the caption without its first character and without any ASCII blank.
    static QString title(const QString& senderCaption);
    // The name proposed when saving: the sender's first name line Text2(3) without leading and
    // trailing ASCII blanks, or "無題" when that leaves nothing.
    QString proposedName() const;
    // The name a sender is saved under. A name holding any of the eleven characters "\/:,;*?<>|
    // and the double quote becomes full width as a whole, a backslash becoming "￥"; a name without
    // them stays as it is, except "." and "..", which would name a folder, not a file.
    static QString cleanName(const QString& name);
    // Whether a name can be a file of a library folder: not empty, neither "." nor "..", no "/"
    // and no zero character.
    static bool isEntryName(const QString& name);
    // The files of a folder, in the order of their names; whole-file writes' temporaries are left
    // out.
    static QStringList entries(const QString& folder);

    enum class SaveResult {
        Saved,     // the file holds the sender
        Declined,  // an existing file was not to be replaced; nothing was written
        Failed,    // the file could not be written, which was reported; any earlier file stays
        NoName,    // no name to save under; nothing was written
    };
    // Saves the sender inputs in folder under the cleaned name, asking before it replaces a file.
    SaveResult save(const QString& folder, const QString& name);
    // Recalls the sender saved under name into the sender inputs, as one edit. False when there
    // is no such file or it could not be read (either is reported) and the inputs are unchanged.
    bool recall(const QString& folder, const QString& name);
    // Deletes the sender saved under name after asking. Nothing happens without a chosen entry
    // of the list (which is said), or without such a file. A file that cannot be deleted stays,
    // unreported. True when the deletion was tried, so the folder's list is to be read again.
    bool remove(const QString& folder, const QString& name, bool entryChosen);

private:
    static QString path(const QString& folder, const QString& name);
    void report(const QString& message);

    AddressDocument& m_document;
    Prompter& m_prompter;
    Environment m_environment;
};

}  // namespace quenby
