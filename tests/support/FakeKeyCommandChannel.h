#pragma once

#include <QStringList>
#include <functional>

#include "platform/core/KeyCommandChannel.h"

namespace quenby::test {

// A key-command channel without a socket: it records what the window does with it, and a test
// plays the sender by calling the handlers it was given.
class FakeKeyCommandChannel : public KeyCommandChannel {
public:
    InstallResult install(const QString& caption, Handlers given) override
    {
        captions.append(caption);
        handlers = std::move(given);
        if (onInstall)
            onInstall();
        return {Installed::Listening, QString()};
    }
    bool remove() override
    {
        ++removals;
        handlers = Handlers();
        return removeSucceeds;
    }

    QStringList captions;
    Handlers handlers;
    int removals = 0;
    bool removeSucceeds = true;
    std::function<void()> onInstall;
};

}  // namespace quenby::test
