#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "base/Error.h"
#include "senders/EntryReadAhead.h"
#include "suite/HandOverFile.h"

namespace quenby {

class AddressDocument;
class Prompter;

// What the address book handed over when it started this program with "zapp5": one address,
// or a group the user steps through in the preview and prints in one run. The entries are the
// group folder's files whose names begin with "■" (FileG, sorted by name) or, for a group in
// list order, the names of the order list (ListNarabi). Selecting an entry loads it into the
// document's addressee, which lays the sheet out once.
class GroupHandOff {
public:
    static inline const QString kEntryMark = QStringLiteral("■");
    using BatchSource = HandOverFile::BatchSource;

    enum class TakeOver {
        OneAddress,     // the address is in the inputs; no batch panel
        Group,          // the batch panel is shown; the first entry, if any, is selected
        EndProgram,     // no version marker: the version prompt was shown, the program ends
        NoHandOverFile, // "pimb5.sys" missing or unreadable: the program starts as usual
    };

    GroupHandOff(AddressDocument& document, Prompter& prompter);

    // The take-over at start-up, from the data folder and the suite's root. Asks the version
    // prompt when the marker is missing (its answer is returned through openHomePage). A later
    // hand-over reads the group anew: what an earlier one listed is forgotten.
    TakeOver takeOver(const QString& dataFolder, const QString& suiteRoot, bool* openHomePage = nullptr);

    // The same without a window and without asking: for a print from the command line. The
    // error names the cause (no marker, no hand-over file, no group, an empty group); an entry
    // that cannot be read is left to the print.
    std::optional<Error> takeOverQuietly(const QString& dataFolder, const QString& suiteRoot);

    bool isGroup() const { return m_isGroup; }
    BatchSource source() const { return m_source; }
    const QString& groupFolder() const { return m_groupFolder; }
    // FileG: the group's entry files, sorted by name.
    const QStringList& FileG() const { return m_fileG; }
    // ListNarabi: for a group in list order, the order list's names, as many as the folder holds
    // entries; when the list is missing or shorter, the entries it does not name follow in
    // folder order, so every entry is shown and printed and no place is left without a line.
    const QStringList& ListNarabi() const { return m_listNarabi; }
    // The group's size: the places of the stepped list, which the counter and the range count.
    int size() const { return int(steppedList().size()); }
    // The entry's name at a position of the walked list; empty past the end of the list.
    QString entryName(int position) const;
    // Whether the place names an entry whose file is not in the group folder (deleted in the
    // address book since the hand-over, or never there).
    bool isGone(int position) const;
    // The list stepped through and printed: FileG for a group in folder order, ListNarabi
    // otherwise.
    const QStringList& steppedList() const;

    // The position selected, counted from 0; -1 when none.
    int selected() const { return m_selected; }
    // Selects a position and loads its entry, unless it is selected already (the inputs then
    // keep what the user may have changed since). A name that does not begin with "■" empties
    // the addressee. The error names an entry that could not be read; the inputs then keep what
    // they held and the selection stays where it was.
    std::optional<Error> select(int position);
    // Called after every change of the selection, whoever made it (a step, a batch print).
    void onSelectionChanged(std::function<void()> hook) { m_selectionChanged = std::move(hook); }
    // While one lives, the entries at positions first to last are read ahead on a thread of
    // their own, for a batch that selects them in order.
    class ReadingAhead {
    public:
        ReadingAhead(GroupHandOff& group, int first, int last);
        ~ReadingAhead();
        ReadingAhead(const ReadingAhead&) = delete;
        ReadingAhead& operator=(const ReadingAhead&) = delete;

    private:
        GroupHandOff& m_group;
    };

    // While one lives, the selection and the addressee may change, as a batch selects every
    // entry it prints; when it ends, both are as they were, so the window shows again what it
    // showed before, the user's changes to the inputs included.
    class KeptSelection {
    public:
        explicit KeptSelection(GroupHandOff& group);
        ~KeptSelection();
        KeptSelection(const KeptSelection&) = delete;
        KeptSelection& operator=(const KeptSelection&) = delete;

    private:
        GroupHandOff& m_group;
        int m_selected;
        std::array<QString, 6> m_addressee;
        std::array<QString, 2> m_honorifics;
    };

    // Previous and next with wrap-around over the stepped list; an empty list does nothing.
    std::optional<Error> previous();
    std::optional<Error> next();

    // LabelF(15): "プレビュー：" + position from 1 + "/" + the group's size; empty before a
    // selection.
    QString counter() const;

    // Whether a name may name an entry file of the group folder: it begins with "■" and is a
    // plain file name, so an order list can never reach outside the folder.
    static bool isEntryName(const QString& name);
    // The folder's entry files, sorted by code point; empty when the folder is missing.
    static QStringList listEntries(const QString& folder);

private:
    std::optional<Error> load(int position);
    std::optional<Error> readHandOver(const QString& dataFolder, const QString& suiteRoot);
    void forgetGroup();

    AddressDocument& m_document;
    Prompter& m_prompter;
    bool m_isGroup = false;
    BatchSource m_source = BatchSource::OneAddress;
    QString m_groupFolder;
    bool m_groupFolderExists = false;
    QStringList m_fileG;
    QStringList m_listNarabi;
    int m_selected = -1;
    std::function<void()> m_selectionChanged;
    std::unique_ptr<EntryReadAhead> m_readAhead;
};

}  // namespace quenby
