#include "shell/KeyCommandLink.h"

#include <QtGlobal>

#include "document/KeyboardHandler.h"
#include "platform/core/Prompter.h"

namespace quenby {

KeyCommandLink::KeyCommandLink(KeyCommandChannel* channel, KeyboardHandler& keyboard, Prompter& prompter)
    : m_channel(channel), m_keyboard(keyboard), m_prompter(prompter)
{
}

KeyCommandLink::~KeyCommandLink()
{
    if (m_installed)
        m_channel->remove();
}

KeyCommandChannel::InstallResult KeyCommandLink::install(const QString& caption, std::function<void()> activate,
                                                         std::function<void()> handOver)
{
    if (!m_channel)
        return {KeyCommandChannel::Installed::Unavailable, QStringLiteral("no channel")};
    KeyCommandChannel::Handlers handlers;
    handlers.keyCommand = [this](quint32, const QString& text) { m_keyboard.dispatch(text); };
    handlers.activate = std::move(activate);
    handlers.handOver = std::move(handOver);
    const auto result = m_channel->install(caption, std::move(handlers));
    m_installed = true;
    // The window works without a channel; only the companions cannot reach it, which a sender
    // reports as no window. A second window of the program leaves the first its channel.
    if (result.installed == KeyCommandChannel::Installed::Unavailable)
        qWarning("No key-command channel: %s", qUtf8Printable(result.reason));
    // A folder someone else made in the channel's place would shut the companions out without
    // a word; only the user can take it away.
    if (!result.unusableFolder.isEmpty())
        m_prompter.ask(caption, kUnusableFolderMessage.arg(result.unusableFolder), Prompter::Icon::Warning,
                       Prompter::Buttons::Ok);
    return result;
}

void KeyCommandLink::remove()
{
    if (!m_installed)
        return;
    m_installed = false;
    if (!m_channel->remove())
        m_prompter.ask(kRemoveFailedTitle, kRemoveFailedMessage, Prompter::Icon::Critical, Prompter::Buttons::Ok);
}

}  // namespace quenby
