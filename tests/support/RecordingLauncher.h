#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/core/DesktopLauncher.h"

namespace quenby {

// A desktop for tests: the programs a test says are installed, and a record of what was
// started or opened instead of starting or opening it.
class RecordingLauncher : public DesktopLauncher {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };
    // A message to a companion's window: "activate", or the key command sent.
    struct WindowMessage {
        QString caption;
        QString message;
    };

    void install(const QString& name) { m_installed.insert(name); }
    void failEverything() { m_fail = true; }

    QString findProgram(const QString& name) const override
    {
        return m_installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override
    {
        m_starts.append({program, arguments, workingFolder});
        return !m_fail;
    }
    bool openUrl(const QUrl& url) override
    {
        m_urls.append(url);
        return !m_fail;
    }
    bool activateWindow(const QString& caption) override
    {
        m_windowMessages.append({caption, QStringLiteral("activate")});
        return !m_fail;
    }
    bool sendKeyCommand(const QString& caption, const QString& command) override
    {
        m_windowMessages.append({caption, command});
        return !m_fail;
    }

    const QList<Start>& starts() const { return m_starts; }
    const QList<QUrl>& urls() const { return m_urls; }
    const QList<WindowMessage>& windowMessages() const { return m_windowMessages; }

private:
    QSet<QString> m_installed;
    bool m_fail = false;
    QList<Start> m_starts;
    QList<QUrl> m_urls;
    QList<WindowMessage> m_windowMessages;
};

}  // namespace quenby
