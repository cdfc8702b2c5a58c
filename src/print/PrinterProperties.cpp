#include "print/PrinterProperties.h"

#include "platform/core/DesktopLauncher.h"

namespace quenby {

bool PrinterProperties::open(DesktopLauncher& launcher, const QString& printer, const QUrl& webPage)
{
    if (printer.isEmpty())
        return false;
    // "--" ends the options, so a name beginning with "-" stays a name.
    const QString kde = launcher.findProgram(QStringLiteral("configure-printer"));
    if (!kde.isEmpty() && launcher.startProgram(kde, {QStringLiteral("--"), printer}))
        return true;
    // The name is joined to its option, so it cannot be read as another option.
    const QString gnome = launcher.findProgram(QStringLiteral("system-config-printer"));
    if (!gnome.isEmpty() && launcher.startProgram(gnome, {QStringLiteral("--configure-printer=") + printer}))
        return true;
    return webPage.isValid() && launcher.openUrl(webPage);
}

}  // namespace quenby
