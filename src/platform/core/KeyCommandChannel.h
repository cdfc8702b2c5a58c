#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <utility>

namespace quenby {

// The key-command channel of the main window: companion programs address the window by its
// caption and hand it a key command, or ask it to come to the front. Each message is handled on
// the user-interface thread, and its sender is answered only after the handler has returned.
// The real channel is a Unix socket (UnixKeyCommandChannel); tests may use a fake.
class KeyCommandChannel {
public:
    struct Handlers {
        // identifier: the sender's, not used by the window; text: the bytes decoded from CP932.
        std::function<void(quint32 identifier, const QString& text)> keyCommand;
        std::function<void()> activate;
        // The address book has left a hand-over for the window; without this handler the
        // message is refused.
        std::function<void()> handOver;
    };

    enum class Installed {
        Listening,
        AnotherWindowListens,  // a running window holds the caption's channel; it keeps it
        Unavailable,           // see reason
    };
    struct InstallResult {
        InstallResult() = default;
        InstallResult(Installed installed_, QString reason_, QString unusableFolder_ = QString())
            : installed(installed_), reason(std::move(reason_)), unusableFolder(std::move(unusableFolder_))
        {
        }

        Installed installed = Installed::Unavailable;
        QString reason;
        // Unavailable because this folder for the channel cannot be used: someone else may have
        // put it there, which only the user can set right.
        QString unusableFolder;
    };

    virtual ~KeyCommandChannel() = default;

    virtual InstallResult install(const QString& caption, Handlers handlers) = 0;
    // Stops listening. False when what was installed could not be taken away; the window
    // hears no more messages either way. Removing a channel that is not installed succeeds.
    virtual bool remove() = 0;
};

}  // namespace quenby
