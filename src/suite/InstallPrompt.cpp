/*
 * Builds the question for each InstallPrompt as lines joined with CR LF, with the missing
 * program's line carrying the major version from SuiteNames. It then asks through the Prompter
 * with Yes and No buttons.
 */
#include "suite/InstallPrompt.h"

#include <QStringList>

#include "platform/core/Prompter.h"
#include "suite/SuiteNames.h"

namespace quenby {

bool AskInstallPrompt(Prompter& prompter, InstallPrompt prompt)
{
    const QString major = SuiteNames::majorVersion();
    const QString visit = QStringLiteral("Vorliskホームページへアクセスしますか？");
    const QString download = QStringLiteral("Vorliskホームページからダウンロードしていただけます");
    QStringList lines;
    // The Warning icon and bracketed title hold for the first three cases; SenderLibrary and
    // Version switch to Information, and Version also to the plain title.
    Prompter::Icon icon = Prompter::Icon::Warning;
    QString title = QStringLiteral("[Vorliskアプリ]");
    switch (prompt) {
    case InstallPrompt::AddressBook:
        lines = {QStringLiteral("PimbrelVer") + major + QStringLiteral(" がインストールされていません"),
                 QStringLiteral("PimbrelはVorliskホームページからダウンロードしていただけます"), visit};
        break;
    case InstallPrompt::PostalSearch:
        lines = {QStringLiteral("TalrikVer") + major + QStringLiteral(" がインストールされていません"), download, visit};
        break;
    case InstallPrompt::StampTool:
        lines = {QStringLiteral("Sarvo Ver") + major + QStringLiteral(" がインストールされていません"), download, visit};
        break;
    case InstallPrompt::SenderLibrary:
        lines = {QStringLiteral("この機能を使用するには Pimbrel をインストールする必要があります"),
                 QStringLiteral("インストール後に一度起動して下さい"), QString(), visit};
        icon = Prompter::Icon::Information;
        break;
    case InstallPrompt::Version:
        lines = {QStringLiteral("Pimbrelのバージョンが違います"),
                 QStringLiteral("Pimbrel Ver") + major + QStringLiteral(" をインストールする必要があります"), visit};
        icon = Prompter::Icon::Information;
        title = QStringLiteral("Vorlisk");
        break;
    }
    // Any answer other than Yes gives false.
    return prompter.ask(title, lines.join(QStringLiteral("\r\n")), icon, Prompter::Buttons::YesNo)
           == Prompter::Answer::Yes;
}

}  // namespace quenby
