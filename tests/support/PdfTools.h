#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace quenby::test {

// Runs a poppler tool and returns its standard output, or "<program failed: ...>".
inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages of a PDF file, or -1.
inline int PdfPageCount(const QString& pdf)
{
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The size of page n in millimetres, or an empty size.
inline QSizeF PdfPageSizeMm(const QString& pdf, int page = 1)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {"-f", QString::number(page), "-l", QString::number(page), pdf});
    const auto match = QRegularExpression(QStringLiteral("size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toDouble() * 25.4 / 72, match.captured(2).toDouble() * 25.4 / 72};
}

// The text of page n, in the order it was drawn ("-raw").
inline QString PdfPageText(const QString& pdf, int page)
{
    return RunTool(QStringLiteral("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page), "-raw", pdf, "-"});
}

// The words of page n with their boxes in points, one "<word ...>text</word>" line each, as
// "pdftotext -bbox" writes them.
inline QStringList PdfPageWordBoxes(const QString& pdf, int page)
{
    const QString html = RunTool(QStringLiteral("pdftotext"),
                                 {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    QStringList words;
    for (const QString& line : html.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(QLatin1String("<word")))
            words << line.trimmed();
    return words;
}

// Page n of a PDF as an image of pxPerMm pixels per millimetre of a sheet of the given size.
inline QImage RenderPdfPage(const QString& pdf, int page, QSizeF sheetMm, int pxPerMm, const QString& stem)
{
    RunTool(QStringLiteral("pdftoppm"),
            {"-scale-to-x", QString::number(qRound(sheetMm.width() * pxPerMm)), "-scale-to-y",
             QString::number(qRound(sheetMm.height() * pxPerMm)), "-f", QString::number(page), "-l",
             QString::number(page), "-singlefile", "-png", pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

}  // namespace quenby::test
