#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/printing/PrinterService.h"

namespace quenby {

// A printer service for tests: printers with the papers and margins a test gives them, a log
// of every setting made ("paper 9", "user size 6236 x 8957", "orientation 2", "printer PDF"),
// settings it can be told to reject, and the jobs handed to it.
class RecordingPrinter : public PrinterService {
public:
    struct Job {
        PrinterPage page;
        QString title;
        QByteArray pdf;
    };

    // The A4 sheet the printer starts with unless a test gives its printers other papers.
    static PrinterPaper a4(PaperMarginsMm margins = {})
    {
        return {9, QStringLiteral("A4"), QStringLiteral("iso_a4_210x297mm"), 210, 297, margins};
    }
    static PrinterPaper postcard(int number = 43, PaperMarginsMm margins = {})
    {
        return {number, QStringLiteral("はがき"), QStringLiteral("jpn_hagaki_100x148mm"), 100, 148, margins};
    }

    RecordingPrinter() { addPrinter(QStringLiteral("Recorder"), {a4()}); }

    // Adds a printer, or replaces its papers. The first paper is its default.
    void addPrinter(const QString& name, const QList<PrinterPaper>& papers)
    {
        if (!m_names.contains(name))
            m_names.append(name);
        m_papers.insert(name, papers);
        if (m_page.printer.isEmpty() || m_page.printer == name)
            select(name);
    }
    void removeAllPrinters()
    {
        m_names.clear();
        m_papers.clear();
        m_page = PrinterPage();
    }
    void setDefaultPrinter(const QString& name) { m_default = name; select(name); }
    void setUserSizeMargins(PaperMarginsMm margins) { m_userMargins = margins; }
    void rejectPaper(int number) { m_rejectedPapers.insert(number); }
    // The printer is still listed but can no longer be chosen, as when it is removed meanwhile.
    void vanish(const QString& name) { m_vanished.insert(name); }
    void rejectUserSizes() { m_userSizesRejected = true; }
    void failPapersOf(const QString& name) { m_failingPapers.insert(name); }
    // The queue takes jobs and holds them, as a paused CUPS queue does.
    void stopQueue(const QString& name) { m_stopped.insert(name); }
    void failSubmissions(Error error) { m_submitError = error; }
    // The print system does not answer: no printer list, as when CUPS is down.
    void failPrinterList(Error error) { m_listError = error; }

    const QStringList& log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    const QList<Job>& jobs() const { return m_jobs; }

    PrinterList printers() override
    {
        if (m_listError)
            return {{}, QString(), m_listError};
        return {m_names, m_default, std::nullopt};
    }
    QString currentPrinter() override { return m_page.printer; }
    bool setCurrentPrinter(const QString& name) override
    {
        m_log.append(QStringLiteral("printer ") + name);
        if (!m_names.contains(name) || m_vanished.contains(name))
            return false;
        select(name);
        return true;
    }
    PrinterPapers papers(const QString& printer) override
    {
        if (m_failingPapers.contains(printer) || !m_papers.contains(printer))
            return {{}, Error{Error::What::NoPrinter, printer, QStringLiteral("not answering")}};
        return {m_papers.value(printer), std::nullopt};
    }
    PrinterPapers currentPapers() override { return papers(m_page.printer); }
    bool setPaperNumber(int number) override
    {
        m_log.append(QStringLiteral("paper %1").arg(number));
        if (m_rejectedPapers.contains(number))
            return false;
        for (const PrinterPaper& paper : m_papers.value(m_page.printer)) {
            if (paper.number == number) {
                m_page.usePaper(paper);
                return true;
            }
        }
        return false;
    }
    bool setUserPaperSize(int widthUnits, int lengthUnits) override
    {
        m_log.append(QStringLiteral("user size %1 x %2").arg(widthUnits).arg(lengthUnits));
        if (m_userSizesRejected || m_page.printer.isEmpty())
            return false;
        m_page.useUserSize(widthUnits / 56.6928714, lengthUnits / 56.6928714, m_userMargins);
        return true;
    }
    bool setOrientation(PageOrientation orientation) override
    {
        m_log.append(QStringLiteral("orientation %1").arg(int(orientation)));
        m_page.orientation = orientation;
        return true;
    }
    PrinterPage page() override { return m_page; }
    std::optional<Error> submit(const PrinterPage& page, const QString& title, QIODevice& pdf) override
    {
        if (m_submitError)
            return m_submitError;
        if (!m_names.contains(page.printer))
            return Error{Error::What::NoPrinter, page.printer, QString()};
        m_jobs.append({page, title, pdf.readAll()});
        return std::nullopt;
    }
    bool isStopped(const QString& printer) override { return m_stopped.contains(printer); }
    QUrl webPage(const QString& printer) const override
    {
        return QUrl(QStringLiteral("http://localhost:631/printers/") + printer);
    }

private:
    void select(const QString& name)
    {
        m_page = PrinterPage();
        m_page.printer = name;
        const QList<PrinterPaper> papers = m_papers.value(name);
        if (!papers.isEmpty())
            m_page.usePaper(papers.first());
    }

    QStringList m_names;
    QString m_default;
    QHash<QString, QList<PrinterPaper>> m_papers;
    PrinterPage m_page;
    PaperMarginsMm m_userMargins;
    QSet<int> m_rejectedPapers;
    QSet<QString> m_failingPapers;
    QSet<QString> m_vanished;
    QSet<QString> m_stopped;
    bool m_userSizesRejected = false;
    std::optional<Error> m_submitError;
    std::optional<Error> m_listError;
    QStringList m_log;
    QList<Job> m_jobs;
};

}  // namespace quenby
