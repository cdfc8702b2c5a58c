/*
 * Runs the companion programs by joining a contract name onto the environment's program folder. A
 * program is started only when a regular file is found at that path; otherwise the install
 * question is asked, and a Yes opens the home page. The address book gets the addressee through a
 * send file in the data folder, then is started, raised by its caption and sent a key command.
 * Postal-search answers come back from the data folder into the first two addressee lines.
 */
#include "companions/CompanionCommands.h"

#include <QFileInfo>

#include "base/TextFile.h"
#include "suite/InstallPrompt.h"
#include "suite/SendFile.h"
#include "suite/StampToolFiles.h"
#include "document/AddressDocument.h"
#include "suite/TlrcFile.h"
#include "platform/core/DesktopLauncher.h"

namespace quenby {

CompanionCommands::CompanionCommands(const Environment& environment, AddressDocument& document,
                                     DesktopLauncher& launcher, Prompter& prompter)
    : m_environment(environment), m_document(document), m_launcher(launcher), m_prompter(prompter)
{
}

QUrl CompanionCommands::helpPage() const
{
    return QUrl::fromLocalFile(m_environment.programFolder + QLatin1Char('/') + kHelpPage);
}

QUrl CompanionCommands::homePage() const
{
    // Without a data folder, or when the file's first line is blank or not a usable address, the
    // home page falls back to the help page.
    if (!m_document.DataFolder().isEmpty()) {
        const TextFileRead file = ReadTextFile(m_document.DataFolder() + QLatin1Char('/') + kHomePageFile,
                                               EscapedText::Keep, 1);
        // A missing file gives no lines, so the address is empty.
        const QString address = file.lines.isEmpty() ? QString() : file.lines.first().trimmed();
        const QUrl url = QUrl::fromUserInput(address);
        if (!address.isEmpty() && url.isValid())
            return url;
    }
    return helpPage();
}

void CompanionCommands::openHelpPage()
{
    // Opened even when it is missing: the desktop's handler then says so.
    m_launcher.openUrl(helpPage());
}

void CompanionCommands::openHomePage()
{
    m_launcher.openUrl(homePage());
}

void CompanionCommands::offerHomePage(InstallPrompt prompt)
{
    if (AskInstallPrompt(m_prompter, prompt))
        openHomePage();
}

bool CompanionCommands::isInstalled(const QString& program) const
{
    // A folder or a missing path counts as not installed.
    return QFileInfo(m_environment.programFolder + QLatin1Char('/') + program).isFile();
}

bool CompanionCommands::start(const QString& program, const QStringList& arguments)
{
    // The companion also runs in the program folder. Callers ignore the result.
    return m_launcher.startProgram(m_environment.programFolder + QLatin1Char('/') + program, arguments,
                                   m_environment.programFolder);
}

AddressRecord CompanionCommands::addressee() const
{
    AddressRecord record;
    // Each of the first kAddresseeValues values takes the addressee input of the same index; any
    // later values keep their defaults.
    for (int i = 0; i < AddressRecord::kAddresseeValues; ++i)
        record.values[size_t(i)] = m_document.Text1(i);
    for (int i = 0; i < 2; ++i)
        record.honorifics[size_t(i)] = m_document.ComboKeisyou(i);
    return record;
}

std::optional<Error> CompanionCommands::addressBook()
{
    std::optional<Error> error;
    // Without a data folder nothing is written and there is no error, so the address book is still
    // called up.
    if (!m_document.DataFolder().isEmpty())
        error = SendFile::write(m_document.DataFolder(), addressee());
    if (!isInstalled(kAddressBook)) {
        offerHomePage(InstallPrompt::AddressBook);
        // A failed write is still returned after the install question.
        return error;
    }
    // Called up without the new send file, the address book would take the previous addressee.
    if (error)
        return error;
    // A start or an activation that fails is passed over: the key command goes to whatever
    // address book window listens by then, or to none.
    start(kAddressBook, {SuiteNames::kHandOffArgument});
    m_launcher.activateWindow(kAddressBookCaption);
    m_launcher.sendKeyCommand(kAddressBookCaption, QStringLiteral("123_1"));
    return error;
}

void CompanionCommands::postalSearch(Qt::MouseButton button)
{
    if (!isInstalled(kPostalSearch)) {
        offerHomePage(InstallPrompt::PostalSearch);
        return;
    }
    // The search answers the window by its caption; the left button also hands it the code.
    QString argument = SuiteNames::kQuenbyCaption;
    // For example, with "1000001" in the postal-code input the argument is the caption followed by
    // ">>>1000001".
    if (button == Qt::LeftButton)
        argument += QStringLiteral(">>>") + m_document.Text1(0);
    start(kPostalSearch, {argument});
}

bool CompanionCommands::takePostalAnswer()
{
    const auto answer = TlrcFile::answerIn(m_document.DataFolder());
    if (!answer)
        return false;
    // The code always replaces the postal-code input, but an empty answer address keeps the typed
    // first address line.
    m_document.setText1(0, answer->postalCode);
    if (!answer->address.isEmpty())
        m_document.setText1(1, answer->address);
    return true;
}

std::optional<Error> CompanionCommands::stampTool()
{
    if (!isInstalled(kStampTool)) {
        offerHomePage(InstallPrompt::StampTool);
        return std::nullopt;
    }
    // Without a data folder no settings are written, but the tool still starts.
    if (!m_document.DataFolder().isEmpty()) {
        if (auto error = StampToolFiles::writeSettingsIfMissing(m_document.DataFolder()))
            return error;
    }
    start(kStampTool, {QStringLiteral("quen"), StampToolFiles::sizeNumber(m_document.paper())});
    return std::nullopt;
}

}  // namespace quenby
