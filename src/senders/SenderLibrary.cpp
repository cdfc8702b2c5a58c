/*
 * Keeps named senders as small files in one of two folders under the document's suite root, one
 * folder per writing direction. Names pass through cleanName before saving, and isEntryName guards
 * every path that is built, so a name cannot reach outside its folder; path asserts this. save
 * copies the six sender lines from the document into SenderLibraryFile::write, recall reads them
 * back into loadSender, and remove deletes a file after a Yes. Every question and error goes
 * through the prompter, and report gives errors one shared critical message.
 */
#include "senders/SenderLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "base/FullWidth.h"
#include "base/WholeFile.h"
#include "document/AddressDocument.h"
#include "layout/SheetLines.h"
#include "platform/core/Prompter.h"
#include "senders/SenderLibraryFile.h"
#include "suite/SuiteNames.h"

namespace quenby {
namespace {

// The characters a Windows file name cannot hold: a name with any of them is widened whole.
const QString kSpecialCharacters = QStringLiteral("\"\\/:,;*?<>|");

// Leading and trailing ASCII blanks only; an ideographic space stays.
QString TrimmedOfBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // first and last bound the half-open range [first, last): for "  ab " first becomes 2 and last
    // becomes 4, so mid(2, 2) gives "ab". A text of blanks alone ends with first equal to last and
    // gives an empty string.
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

}  // namespace

SenderLibrary::SenderLibrary(AddressDocument& document, Prompter& prompter, const Environment& environment)
    : m_document(document), m_prompter(prompter), m_environment(environment)
{
}

QString SenderLibrary::folder(int direction) const
{
    // A value other than 0 or 1 is caught only where Q_ASSERT is active; otherwise any nonzero
    // value picks the horizontal folder.
    Q_ASSERT(direction == 0 || direction == 1);
    // SuiteRoot ends in "/"; the folder's name is appended as it is.
    return m_document.SuiteRoot() + (direction == 0 ? kVerticalFolder : kHorizontalFolder);
}

QString SenderLibrary::currentFolder() const
{
    // Any direction other than Vertical maps to the horizontal folder.
    return folder(m_document.writingDirection() == WritingDirection::Vertical ? 0 : 1);
}

bool SenderLibrary::isInstalled() const
{
    // All three checks must hold, and the address book is looked for in the program folder, not
    // under SuiteRoot.
    return QFileInfo(folder(0)).isDir() && QFileInfo(folder(1)).isDir()
           && QFileInfo(m_environment.programFolder + QLatin1Char('/') + SuiteNames::kAddressBook).isFile();
}

QString SenderLibrary::title(const QString& senderCaption)
{
    return QStringLiteral("　") + senderCaption.mid(1).remove(QLatin1Char(' '));
}

QString SenderLibrary::proposedName() const
{
    // Only ASCII blanks are trimmed, so a first name of ideographic spaces alone is proposed as it
    // stands rather than replaced by kUntitled.
    const QString name = TrimmedOfBlanks(m_document.Text2(int(SenderLine::kFirstName)));
    return name.isEmpty() ? kUntitled : name;
}

QString SenderLibrary::cleanName(const QString& name)
{
    // A single special character widens the whole name. The backslash is replaced before widening,
    // so ToFullWidth sees "￥" rather than a backslash.
    const bool special = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return kSpecialCharacters.contains(c); });
    if (special) {
        // The Japanese narrow-to-wide mapping gives the yen sign for the backslash, which is the
        // yen sign's place in code page 932.
        return ToFullWidth(QString(name).replace(QLatin1Char('\\'), QChar(u'￥')));
    }
    // "." and ".." hold no special character, so they are caught here. An empty name is returned
    // empty, and save then rejects it.
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return ToFullWidth(name);
    return name;
}

bool SenderLibrary::isEntryName(const QString& name)
{
    // This check alone decides whether recall and remove build a path, since their names come from
    // outside cleanName.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

QStringList SenderLibrary::entries(const QString& folder)
{
    QStringList names;
    // Without QDir::Dirs, folders and the "." and ".." entries are not listed. The order is left
    // unsorted because the list is sorted below.
    const QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& name : found) {
        // Temporaries of whole-file writes are dropped so they never show as entries.
        if (!IsWholeFileTemporaryName(name))
            names << name;
    }
    // By the names' characters, the same in every locale.
    std::sort(names.begin(), names.end());
    return names;
}

QString SenderLibrary::path(const QString& folder, const QString& name)
{
    // The assert only guards against misuse; every caller here checks isEntryName first.
    Q_ASSERT(isEntryName(name));
    return folder + QLatin1Char('/') + name;
}

SenderLibrary::SaveResult SenderLibrary::save(const QString& folder, const QString& name)
{
    // The check follows cleaning, so NoName depends on what cleaning leaves, such as an empty
    // name.
    const QString entry = cleanName(name);
    if (!isEntryName(entry))
        return SaveResult::NoName;
    const QString file = path(folder, entry);
    // A Yes/No question is asked only when the file exists. Any answer but Yes returns Declined
    // before anything is taken from the document.
    if (QFileInfo::exists(file)) {
        const Prompter::Answer answer =
            m_prompter.ask(QStringLiteral("保存"), entry + QStringLiteral(" は既に存在します。上書き保存しますか？"),
                           Prompter::Icon::Warning, Prompter::Buttons::YesNo);
        if (answer != Prompter::Answer::Yes)
            return SaveResult::Declined;
    }
    SenderLibraryFile::SenderLines sender;
    // All six Text2 lines are copied in index order, and array index i becomes document line i.
    for (size_t i = 0; i < sender.size(); ++i)
        sender[i] = m_document.Text2(int(i));
    // On failure the message is reported and Failed is returned; the file may still hold its
    // earlier contents.
    if (const auto error = SenderLibraryFile::write(file, sender)) {
        report(error->message());
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

bool SenderLibrary::recall(const QString& folder, const QString& name)
{
    // A name that is no entry name yields a default Read whose exists is false, so it gets the
    // same "no file" prompt as a missing file.
    const SenderLibraryFile::Read file =
        isEntryName(name) ? SenderLibraryFile::read(path(folder, name)) : SenderLibraryFile::Read{};
    if (!file.exists) {
        m_prompter.ask(QStringLiteral("開く"), QStringLiteral("ファイルがありません"), Prompter::Icon::Warning,
                       Prompter::Buttons::Ok);
        return false;
    }
    // The file exists but could not be read; the document is left untouched.
    if (file.error) {
        report(file.error->message());
        return false;
    }
    // sender is set whenever the file exists and no error was recorded, so dereferencing it here
    // is sound.
    m_document.loadSender(*file.sender);
    return true;
}

bool SenderLibrary::remove(const QString& folder, const QString& name, bool entryChosen)
{
    // The chosen-entry test comes first, so its prompt appears even when name itself is valid.
    if (!entryChosen) {
        m_prompter.ask(AddressDocument::kCaption, QStringLiteral("削除するファイルを選択してから[削除]をクリックして下さい"),
                       Prompter::Icon::None, Prompter::Buttons::Ok);
        return false;
    }
    if (!isEntryName(name))
        return false;
    const QString file = path(folder, name);
    // A bad name or a missing file returns false without any prompt.
    if (!QFileInfo::exists(file))
        return false;
    const Prompter::Answer answer = m_prompter.ask(QStringLiteral("削除"), name + QStringLiteral(" を削除しますか？"),
                                                   Prompter::Icon::Warning, Prompter::Buttons::YesNo);
    if (answer != Prompter::Answer::Yes)
        return false;
    // A file that cannot be deleted stays; the list shows it still.
    QFile::remove(file);
    return true;
}

void SenderLibrary::report(const QString& message)
{
    // Every reported error uses the Critical icon and a lone OK button.
    m_prompter.ask(AddressDocument::kCaption, message, Prompter::Icon::Critical, Prompter::Buttons::Ok);
}

}  // namespace quenby
