// pimbr.exe, the address book (Pimbrel): keeps the groups of addresses Quenby prints from and
// hands them over. See PimbrCommandLine.h for its command line.
#include <QApplication>
#include <QCoreApplication>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "apps/pimbr/AddressBook.h"
#include "apps/pimbr/PimbrCommandLine.h"
#include "apps/pimbr/PimbrWindow.h"
#include "apps/pimbr/ScriptCommands.h"
#include "apps/pimbr/WindowLink.h"
#include "platform/core/Environment.h"
#include "platform/core/KeyCommandSender.h"
#include "platform/core/UnixKeyCommandChannel.h"
#include "platform/widgets/QtPrompter.h"
#include "postal/PostalIndex.h"
#include "suite/DataFolder.h"
#include "suite/SuiteNames.h"

namespace {

using namespace quenby;
using namespace quenby::pimbr;

// Writes the text as UTF-8 bytes and adds no newline, so every caller ends its message with "\n".
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

QString postalIndexPath(const Environment& environment)
{
    // An empty variable counts as unset, and the index beside the program is used instead.
    const QString fromEnvironment = qEnvironmentVariable("QUENBY_POSTAL_INDEX");
    return fromEnvironment.isEmpty() ? environment.programFolder + QStringLiteral("/talr.idx") : fromEnvironment;
}

int runScript(const PimbrCommandLine& command, int argc, char** argv)
{
    // Import and group printing run under a QCoreApplication, with no widgets and no window.
    QCoreApplication app(argc, argv);
    const Environment environment = Environment::fromSystem(QCoreApplication::arguments());
    const DataFolder::Result data = DataFolder::determine(environment);
    if (!data.ok()) {
        print(stderr, QStringLiteral("pimbr.exe: %1\n").arg(data.error->message()));
        return 1;
    }
    AddressBook book(DataFolder::determineSuiteRoot(environment), data.path);
    // Problems reported by open() go to stderr, but the command still runs.
    for (const QString& problem : book.open())
        print(stderr, QStringLiteral("pimbr.exe: %1\n").arg(problem));
    if (command.action == PimbrCommandLine::Action::Import)
        return RunImport(book, command.file, command.group, stdout, stderr);
    // Only PrintGroup reaches this line, because main() calls runScript() for Import and
    // PrintGroup only.
    return RunPrintGroup(book, command.groupNumber, command.file, environment.programFolder, stderr);
}

int runWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Environment environment = Environment::fromSystem(QApplication::arguments());
    // mid(1) drops the program name, leaving the same list that main() parsed; here the parse is
    // needed only for startedByQuenby.
    const PimbrCommandLine command = PimbrCommandLine::parse(QApplication::arguments().mid(1));

    // One address book: a second start brings the running window forward and ends.
    UnixKeyCommandChannel channel;
    WindowLink link(channel);
    const KeyCommandChannel::InstallResult installed = link.install();
    // install() comes before any window exists. If another instance already listens, this one only
    // asks it to come forward, with a 5000 ms limit, and exits with 0.
    if (installed.installed == KeyCommandChannel::Installed::AnotherWindowListens) {
        KeyCommandSender::activate(SuiteNames::kAddressBookCaption, std::chrono::milliseconds(5000));
        return 0;
    }

    QtPrompter prompter;
    const DataFolder::Result data = DataFolder::determine(environment);
    if (!data.ok()) {
        prompter.ask(SuiteNames::kAddressBookCaption, data.error->message(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return 1;
    }
    AddressBook book(DataFolder::determineSuiteRoot(environment), data.path);
    const QStringList problems = book.open();
    QString indexError;
    // The index may be null; the window receives the raw pointer while the unique_ptr keeps
    // ownership.
    const std::unique_ptr<postal::PostalIndex> index = postal::PostalIndex::open(postalIndexPath(environment), &indexError);
    // book, prompter and index are declared before mainWindow, so they are destroyed after it.
    PimbrWindow mainWindow(book, prompter, environment.programFolder, index.get());
    link.attach(&mainWindow);
    prompter.setParentWidget(&mainWindow);
    mainWindow.show();
    // Without a channel the window still runs, and the reason is shown in the status bar.
    if (installed.installed == KeyCommandChannel::Installed::Unavailable)
        mainWindow.statusBar()->showMessage(installed.reason);
    if (!problems.isEmpty())
        prompter.ask(SuiteNames::kAddressBookCaption, problems.join(QLatin1Char('\n')), Prompter::Icon::Warning, Prompter::Buttons::Ok);
    // Quenby's key command may come before this window listens; the start with "zapp5" then
    // offers what it handed over.
    if (command.startedByQuenby)
        QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.offerReceivedAddress(PimbrWindow::WhenMissing::StayQuiet); });
    const int status = app.exec();
    // The link is detached before mainWindow is destroyed at return, so it holds no pointer to a
    // destroyed window; only then is the channel removed.
    link.attach(nullptr);
    channel.remove();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Parsed before any application object exists, so help, version and usage errors print without
    // starting Qt. A usage error exits with 2, a failure at run time with 1.
    const PimbrCommandLine command = PimbrCommandLine::parse(arguments);
    switch (command.action) {
    case PimbrCommandLine::Action::Help:
        print(stdout, PimbrCommandLine::helpText());
        return 0;
    case PimbrCommandLine::Action::Version:
        print(stdout, PimbrCommandLine::versionText());
        return 0;
    case PimbrCommandLine::Action::Error:
        print(stderr, QStringLiteral("pimbr.exe: %1\n").arg(command.error));
        return 2;
    case PimbrCommandLine::Action::Import:
    case PimbrCommandLine::Action::PrintGroup:
        return runScript(command, argc, argv);
    // The window case breaks out of the switch and falls through to runWindow().
    case PimbrCommandLine::Action::Window:
        break;
    }
    return runWindow(argc, argv);
}
