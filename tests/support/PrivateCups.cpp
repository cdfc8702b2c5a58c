/*
 * Runs a private cupsd as a child process, so tests can print to a cups-pdf queue without touching
 * the system's server. `start()` checks for the tools and the PPD, picks a loopback port and
 * writes the configuration into `m_dir`'s folder. It then launches cupsd in the foreground and
 * points libcups and the environment at `socketPath()`. It polls until lpstat answers, then adds
 * `kQueue` and makes it the default. Every CUPS tool runs through `runTool`, which gives the child
 * CUPS_SERVER. `waitForOutput` polls until no job is pending and enough PDFs have appeared. The
 * destructor stops the server and undoes the system-wide settings.
 */
#include "PrivateCups.h"

#include <cups/cups.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quenby::test {

namespace {

// These are searched only when the PATH search fails, since cupsd and lpadmin may sit in sbin
// folders that a PATH leaves out.
const QStringList kSystemBin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};
const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
// In milliseconds: 20 s for cupsd to start answering, 30 s for each tool run.
constexpr int kStartTimeoutMs = 20000;
constexpr int kToolTimeoutMs = 30000;

// An empty result means neither search found the program; callers report it as not installed.
QString findTool(const QString& name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, kSystemBin) : onPath;
}

// A port the kernel hands out as free; cupsd takes it a moment later.
int freeLoopbackPort()
{
    // The address is zero-initialised, so its port is 0 and bind lets the kernel choose one;
    // getsockname then reads which. Any failure gives 0, which `start()` reports as no free port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    // Truncate makes a second write replace the old content rather than overwrite its start.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

}  // namespace

QString PrivateCups::missingReason()
{
    // Only cupsd is checked here. A missing cups-pdf PPD is reported by `start()`, and missing
    // client tools are reported by `runTool`.
    if (findTool(QStringLiteral("cupsd")).isEmpty())
        return QStringLiteral("cupsd is not installed (Debian package cups); the private CUPS server cannot run");
    return QString();
}

PrivateCups::PrivateCups()
{
    // One device name per harness, so parallel test runs do not share cups-pdf's configuration.
    m_pdfName = QStringLiteral("quenbytest%1x%2").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    m_pdfConfigPath = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_pdfName);
}

PrivateCups::~PrivateCups()
{
    // The server stops before its cups-pdf file is removed. The libcups setting and the
    // environment variable are then cleared, so later code in the process no longer reaches the
    // dead socket.
    stopServer();
    QFile::remove(m_pdfConfigPath);
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
}

QString PrivateCups::writeConfiguration(int port)
{
    const QString d = m_dir.path();
    // Stops at the first folder that cannot be made; nothing has been written yet at that point.
    for (const char* sub : {"root", "spool", "cache", "state", "tmp", "log", "out"}) {
        if (!QDir(d).mkpath(QString::fromLatin1(sub)))
            return QStringLiteral("cannot make %1/%2").arg(d, QString::fromLatin1(sub));
    }
    // cupsd runs its filters as lp, which must reach the folder; cups-pdf writes as the job's user.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                 | QFileDevice::ExeOther);
    // In Qt's flags 0x7777 is read, write and execute for owner, user, group and others, so both
    // lp and the job's user can write into "tmp" and "out".
    const QFileDevice::Permissions everyone = QFileDevice::Permissions(0x7777);
    QFile::setPermissions(d + QStringLiteral("/tmp"), everyone);
    QFile::setPermissions(d + QStringLiteral("/out"), everyone);

    // Every folder and log cupsd uses lies under the temporary folder; cupsd runs its filters as
    // user and group lp.
    const QString files = QStringLiteral(
                              "ServerRoot %1/root\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                              "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                              "PageLog %1/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n")
                              .arg(d);
    // cupsd listens on the socket and the loopback port, and does no browsing. It allows every
    // location, /admin included, without authentication, so lpadmin needs no password.
    const QString daemon = QStringLiteral(
                               "LogLevel info\nListen %1\nListen 127.0.0.1:%2\nBrowsing Off\nDefaultAuthType None\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                               .arg(socketPath())
                               .arg(port);
    if (!writeFile(d + QStringLiteral("/cups-files.conf"), files) || !writeFile(d + QStringLiteral("/cupsd.conf"), daemon))
        return QStringLiteral("cannot write the configuration into %1").arg(d);
    // This file names the folder, `outputFolder()`, where cups-pdf writes this device's PDFs. It
    // lies outside the temporary folder, under /etc/cups.
    if (!writeFile(m_pdfConfigPath, QStringLiteral("Out %1\n").arg(outputFolder())))
        return QStringLiteral("cannot write %1 (the private CUPS server is run as root)").arg(m_pdfConfigPath);
    return QString();
}

QString PrivateCups::start()
{
    // Every check comes before cupsd is launched, so a failure here leaves no process running.
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    const QString cupsd = findTool(QStringLiteral("cupsd"));
    if (cupsd.isEmpty())
        return missingReason();
    if (!QFileInfo::exists(kCupsPdfPpd))
        return QStringLiteral("%1 is missing (Debian package printer-driver-cups-pdf)").arg(kCupsPdfPpd);
    const int port = freeLoopbackPort();
    if (port == 0)
        return QStringLiteral("no free loopback port");
    if (const QString error = writeConfiguration(port); !error.isEmpty())
        return error;

    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // "-f" keeps cupsd in the foreground, so it stays a child that QProcess can wait for and
    // terminate; "-c" and "-s" name the two files just written.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("cupsd.conf")),
                          QStringLiteral("-s"), m_dir.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted())
        return QStringLiteral("cupsd does not start: %1").arg(m_cupsd.errorString());

    // libcups reads CUPS_SERVER once per thread, so it is told directly as well.
    qputenv("CUPS_SERVER", socketPath().toUtf8());
    cupsSetServer(socketPath().toUtf8().constData());

    QString reason;
    // Polls every 100 ms, at most 200 times. If cupsd exits, its output and the error log's tail
    // are returned. The loop ends early once the socket exists and `lpstat -r` succeeds; `reason`
    // then holds the last lpstat error.
    for (int waited = 0; waited < kStartTimeoutMs; waited += 100) {
        if (m_cupsd.state() != QProcess::Running)
            return QStringLiteral("cupsd stopped: %1 %2").arg(QString::fromUtf8(m_cupsd.readAll()), errorLogTail());
        if (QFileInfo::exists(socketPath()) && (reason = runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")})).isEmpty())
            break;
        QThread::msleep(100);
    }
    if (!reason.isEmpty())
        return QStringLiteral("cupsd does not answer: %1").arg(reason);
    if (const QString error = addQueue(kQueue); !error.isEmpty())
        return error;
    // `lpadmin -d` makes the new queue the default destination; its error text, or an empty
    // string, is the result of `start()`.
    return runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kQueue});
}

void PrivateCups::signalServer(int signal)
{
    // When no process runs, `processId()` is 0, and `kill` with pid 0 would signal the whole
    // process group; the state check prevents that.
    if (m_cupsd.state() != QProcess::NotRunning)
        ::kill(pid_t(m_cupsd.processId()), signal);
}

void PrivateCups::stopServer()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // A paused server would not see the request to end.
    signalServer(SIGCONT);
    // SIGTERM first; if cupsd has not ended after 10 s it is killed and given 5 s more.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

QString PrivateCups::addQueue(const QString& name)
{
    // The device URI "cups-pdf:/" plus `m_pdfName` ties the queue to the cups-pdf file named after
    // it; "-E" enables the queue and "-P" gives its PPD.
    return runTool(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-v"),
                                               QStringLiteral("cups-pdf:/") + m_pdfName, QStringLiteral("-E"),
                                               QStringLiteral("-P"), kCupsPdfPpd});
}

QString PrivateCups::removeQueue(const QString& name)
{
    return runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

QString PrivateCups::runTool(const QString& program, const QStringList& arguments, QString* output)
{
    const QString path = findTool(program);
    if (path.isEmpty())
        return QStringLiteral("%1 is not installed (Debian package cups-client)").arg(program);
    QProcess tool;
    // CUPS_SERVER is set for the child here, whatever this process's environment holds.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), socketPath());
    tool.setProcessEnvironment(environment);
    tool.start(path, arguments);
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return QStringLiteral("%1 did not finish").arg(program);
    }
    // Standard output goes to `output` even when the tool then fails; on a timeout `output` is
    // left unchanged.
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    if (output)
        *output = out;
    // Success needs both a normal exit and exit code 0; the error text carries the command line
    // and the tool's standard error.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3").arg(program, arguments.join(QLatin1Char(' ')),
                                                      QString::fromUtf8(tool.readAllStandardError()));
    return QString();
}

QStringList PrivateCups::waitForOutput(int count, int timeoutMs)
{
    const QDir out(outputFolder());
    QStringList files;
    // Polls every 200 ms, so a 1000 ms timeout gives 6 checks. Success needs `lpstat -o` to
    // succeed and list no jobs, and at least `count` PDFs to be present.
    for (int waited = 0; waited <= timeoutMs; waited += 200) {
        QString pending;
        const QString error = runTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &pending);
        files.clear();
        // QDir::Time sorts newest first, and Reversed turns that round, so the files come oldest
        // first.
        for (const QFileInfo& info : out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
            files.append(info.filePath());
        if (error.isEmpty() && pending.trimmed().isEmpty() && files.size() >= count)
            return files;
        QThread::msleep(200);
    }
    // On timeout the last list is returned, which may hold fewer than `count` files.
    return files;
}

QString PrivateCups::errorLogTail() const
{
    QFile log(m_dir.filePath(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray all = log.readAll();
    // Only the last 3000 bytes are kept, so the message stays short.
    return QString::fromUtf8(all.right(3000));
}

}  // namespace quenby::test
