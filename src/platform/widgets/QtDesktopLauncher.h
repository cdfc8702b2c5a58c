/*
 * Desktop side of DesktopLauncher: finds executables, starts detached programs, opens URLs, and
 * reaches a companion's window by caption through KeyCommandSender, waiting at most 30 seconds.
 */
#pragma once

#include "platform/core/DesktopLauncher.h"

namespace quenby {

class QtDesktopLauncher final : public DesktopLauncher {
public:
    QString findProgram(const QString& name) const override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
    bool openUrl(const QUrl& url) override;
    bool activateWindow(const QString& caption) override;
    bool sendKeyCommand(const QString& caption, const QString& command) override;
};

}  // namespace quenby
