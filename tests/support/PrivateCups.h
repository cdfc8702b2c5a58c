#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quenby::test {

// A CUPS server of the test's own: cupsd in the foreground with every folder in a temporary
// folder, listening on its own socket and a free loopback port, and queues that print through
// the cups-pdf backend into an output folder of the test. libcups in this process and the CUPS
// tools the harness runs are pointed at it; the destructor stops the server, removes cups-pdf's
// configuration file and points libcups back at the default server.
class PrivateCups {
public:
    static inline const QString kQueue = QStringLiteral("PDF");

    // Why the server cannot run on this machine (cupsd is not installed), or an empty text.
    static QString missingReason();

    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts the server with one cups-pdf queue named kQueue as its default. Returns an error
    // text, or an empty one.
    QString start();
    // Stops the server; the socket stays named, so clients find nobody there.
    void stopServer();
    // Sends the running server a signal: SIGKILL to make it die on the spot, SIGSTOP to pause
    // it (it still takes connections, but answers nothing until SIGCONT).
    void signalServer(int signal);

    QString addQueue(const QString& name);
    QString removeQueue(const QString& name);
    // Runs a CUPS tool (lpadmin, lpstat, cupsreject ...) against the server. Returns an error
    // text, or an empty one.
    QString runTool(const QString& program, const QStringList& arguments, QString* output = nullptr);

    QString socketPath() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString outputFolder() const { return m_dir.filePath(QStringLiteral("out")); }
    // Waits until no job is pending and `count` PDFs lie in the output folder; returns their
    // paths, oldest first (fewer when the time ran out).
    QStringList waitForOutput(int count, int timeoutMs = 60000);
    // The end of the server's error log, for a failing test's message.
    QString errorLogTail() const;

private:
    QString writeConfiguration(int port);

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_pdfName;        // the cups-pdf device name: cups-pdf:/<name>
    QString m_pdfConfigPath;  // /etc/cups/cups-pdf-<name>.conf
};

}  // namespace quenby::test
