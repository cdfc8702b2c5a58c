#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "base/Error.h"
#include "platform/printing/PrinterPaper.h"

typedef struct _http_s http_t;
typedef struct cups_dest_s cups_dest_t;
typedef struct _cups_dinfo_s cups_dinfo_t;

namespace quenby {

// One printer queue of the CUPS server, connected for as long as the object lives. It connects
// to the server CUPS is configured for (CUPS_SERVER, client.conf) directly: cupsConnectDest
// follows the queue's ipp://localhost:631 address and misses a server on another socket.
class CupsDestination {
public:
    // How long the server may stay silent before a request gives up: a stopped server must
    // not hold the program.
    static constexpr int kAnswerTimeoutMs = 30000;
    static inline const QString kNoAnswer = QStringLiteral("印刷システムが時間内に応答しませんでした");

    // What is asked of the server: the queue with its papers and media database (a request of
    // tens of milliseconds), or the queue alone, enough for its state.
    enum class Reading { QueueAndPapers, QueueOnly };

    explicit CupsDestination(const QString& printer, int answerTimeoutMs = kAnswerTimeoutMs,
                             Reading reading = Reading::QueueAndPapers);
    // The default queue (the user's lpoptions, LPDEST and PRINTER before the server's), found
    // and read in the same requests; without one the error is NoPrinter naming no printer.
    struct DefaultQueue {};
    CupsDestination(DefaultQueue, int answerTimeoutMs = kAnswerTimeoutMs);
    ~CupsDestination();
    CupsDestination(const CupsDestination&) = delete;
    CupsDestination& operator=(const CupsDestination&) = delete;

    // Why the printer cannot be used, or nothing.
    const std::optional<Error>& error() const { return m_error; }

    http_t* http() const { return m_http; }
    cups_dest_t* dest() const { return m_dest; }
    cups_dinfo_t* info() const { return m_info; }

    // The queue's name.
    QString name() const;
    // The driver's media in its order, numbered, each with its margins for normal printing.
    QList<PrinterPaper> papers() const;
    // The medium the printer uses when none is asked for.
    QString defaultMedia() const;
    // Whether the queue is stopped (paused): it takes jobs and holds them.
    bool isStopped() const;
    // The path of the queue on the server ("/printers/PDF").
    QString resource() const;
    // The sizes the printer takes beyond its named media (its custom size range), and the
    // margins for them: the largest the printer names, so the area is printable.
    struct UserSizes {
        int minWidth = -1, minLength = -1, maxWidth = -1, maxLength = -1;  // hundredths of a mm
        PaperMarginsMm margins;
        bool takes(double widthMm, double lengthMm) const;
    };
    UserSizes userSizes() const;

    // The connection to the configured server, or nothing with the reason in *reason. Every
    // wait for the server ends after answerTimeoutMs.
    static http_t* connectToServer(QString* reason, int answerTimeoutMs = kAnswerTimeoutMs);
    // Why the last request on the connection failed: kNoAnswer when the server stayed silent,
    // CUPS's words for its last error, or the system's words for the connection's error.
    static QString lastReason(http_t* http = nullptr);
    // Whether the connection broke or timed out, so no answer of the server came back.
    static bool connectionFailed(http_t* http);

private:
    // Connects and reads the queue of that name, or the default one for nullptr.
    void open(const QString& printer, const char* name, int answerTimeoutMs, Reading reading);

    std::optional<Error> m_error;
    http_t* m_http = nullptr;
    cups_dest_t* m_dest = nullptr;
    cups_dinfo_t* m_info = nullptr;
};

}  // namespace quenby
