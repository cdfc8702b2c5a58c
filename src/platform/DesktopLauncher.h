#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace quenby {

// Starting the desktop's own programs and web pages; tests pass a fake, so no browser opens.
class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;

    // The full path of an installed program, or an empty text.
    virtual QString findProgram(const QString& name) const = 0;
    // Starts a program with an argument list (never through a shell) and does not wait.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a web page or file with the desktop's handler for it.
    virtual bool openUrl(const QUrl& url) = 0;
};

}  // namespace quenby
