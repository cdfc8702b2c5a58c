#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace quenby {

// Starting the desktop's own programs and web pages, and speaking to the windows of the
// companion programs; tests pass a fake, so no browser opens and no program starts.
class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;

    // The full path of an installed program, or an empty text.
    virtual QString findProgram(const QString& name) const = 0;
    // Starts a program with an argument list (never through a shell) and does not wait. An
    // empty working folder keeps this program's.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingFolder = QString()) = 0;
    // Opens a web page or file with the desktop's handler for it.
    virtual bool openUrl(const QUrl& url) = 0;
    // Brings the window with this caption to the front. False when no such window listens.
    virtual bool activateWindow(const QString& caption) = 0;
    // Hands a key command ("123_1") to the window with this caption and waits until it has been
    // handled. False when no such window listens or it did not answer.
    virtual bool sendKeyCommand(const QString& caption, const QString& command) = 0;
};

}  // namespace quenby
