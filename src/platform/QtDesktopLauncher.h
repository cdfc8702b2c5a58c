/*
 * The DesktopLauncher used outside tests; it adds nothing beyond the three overridden calls.
 */
#pragma once

#include "platform/DesktopLauncher.h"

namespace quenby {

class QtDesktopLauncher final : public DesktopLauncher {
public:
    QString findProgram(const QString& name) const override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;
};

}  // namespace quenby
