#pragma once

#include <QString>
#include <QUrl>

namespace quenby {

class DesktopLauncher;

// Opens a printer's options: the desktop's printer settings program where the machine has one
// (KDE's configure-printer, system-config-printer), otherwise the print system's web page of
// the printer. The printer's name is passed as data in an argument list, never through a shell.
class PrinterProperties {
public:
    static bool open(DesktopLauncher& launcher, const QString& printer, const QUrl& webPage);
};

}  // namespace quenby
