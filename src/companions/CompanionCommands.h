#pragma once

#include <QString>
#include <QUrl>
#include <Qt>
#include <optional>

#include "base/Error.h"
#include "suite/InstallPrompt.h"
#include "platform/core/Environment.h"
#include "suite/AddressRecord.h"
#include "suite/SuiteNames.h"

namespace quenby {

class AddressDocument;
class DesktopLauncher;
class Prompter;

// The toolbar's commands that reach beyond this program: the help page, the home page, the
// address book, the postal-code search and the stamp-text tool. The companions are found by
// their contract names in the program folder and started there, with argument lists.
class CompanionCommands {
public:
    static inline const QString kAddressBook = SuiteNames::kAddressBook;
    static inline const QString kPostalSearch = SuiteNames::kPostalSearch;
    static inline const QString kStampTool = SuiteNames::kStampTool;
    static inline const QString kHelpPage = SuiteNames::kHelpPage;
    static inline const QString kAddressBookCaption = SuiteNames::kAddressBookCaption;
    // The home page's address may be set in this file of the data folder (its first line);
    // without it the home page is the program's own help page.
    static inline const QString kHomePageFile = QStringLiteral("homepage.txt");

    CompanionCommands(const Environment& environment, AddressDocument& document, DesktopLauncher& launcher,
                      Prompter& prompter);

    QUrl helpPage() const;
    QUrl homePage() const;

    void openHelpPage();
    void openHomePage();
    // Asks the install or version question and opens the home page on Yes.
    void offerHomePage(InstallPrompt prompt);

    // Hands the addressee to the address book and calls it up. The send file is written first,
    // whether or not the address book is there; a failure to write it is returned, and the
    // address book is then not called up.
    std::optional<Error> addressBook();
    // The postal-code search for the code in the inputs; the left button passes the code too.
    void postalSearch(Qt::MouseButton button);
    // Takes the postal-code search's last answer again, without asking: the code into the
    // postal-code box, a non-empty address into the first address line. False when there is
    // no answer with a code, and nothing changed.
    bool takePostalAnswer();
    // Starts the stamp-text tool with a stamp size that fits the paper. A failure to write its
    // first settings is returned; the tool is not started then.
    std::optional<Error> stampTool();

private:
    // The addressee on the screen as an address record for the address book.
    AddressRecord addressee() const;
    bool isInstalled(const QString& program) const;
    bool start(const QString& program, const QStringList& arguments);

    Environment m_environment;
    AddressDocument& m_document;
    DesktopLauncher& m_launcher;
    Prompter& m_prompter;
};

}  // namespace quenby
