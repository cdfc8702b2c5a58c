#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "layout/DrawingSurface.h"
#include "layout/RecordingSurface.h"
#include "platform/printing/PrinterPage.h"
#include "print/PdfSpool.h"

namespace quenby {

class PdfWriter;

// The pages of one print document, as the printer page the layouts draw on. Every PDF page is
// the sheet upright; the drawing's origin is the printable area's top-left corner. A
// landscape page is turned here: its x axis runs down the sheet and its y axis from the
// sheet's right edge to its left (sheet x = sheet width - page y, sheet y = page x).
// Each page goes to a nameless temporary file when it ends (PdfSpool), so memory stays the
// same however many pages a group has; the document is handed over whole or not at all.
class PrinterDocument final : public DrawingSurface {
public:
    PrinterDocument(const TextEngine& engine, const PrinterPage& page);
    ~PrinterDocument() override;

    const PrinterPage& printerPage() const { return m_page; }
    // The pages started. A page started last and left empty is not printed, as a printer
    // object's end of document drops it; an empty page before others is printed.
    int pageCount() const { return m_pageCount; }

    // Ends the current page and starts the next one, on the same sheet.
    void newPage();
    // The texts drawn on the current page so far, shared pieces included, in the page's own
    // millimetres: what a check of the page before it prints reads.
    const QList<RecordingSurface::Record>& placedOnPage() const { return m_placed; }
    // Where the pictures of the current page lie, in the page's own millimetres.
    const QList<QRectF>& picturesOnPage() const { return m_pictures; }
    // Paints a picture with its top-left corner at (x, y), stretched over w x h mm. A picture
    // painted on many pages (the same QImage, or a copy of it) is stored once in the document.
    void drawImage(const QImage& image, double xMm, double yMm, double widthMm, double heightMm);
    // Paints a picture at its own size: its dots per metre, or 96 dpi when it names none.
    void drawPicture(const QImage& image, double xMm, double yMm);
    // Draws what `layOut` places as a piece that pages share, such as the sender block of a
    // group: the document stores it once and every page that shows it refers to it. A piece
    // that places the same texts at the same places as the last one is that piece again.
    void drawShared(const std::function<void(DrawingSurface&)>& layOut);

    // Ends the document. Returns an error text, or nothing; the PDF is then in pdf().
    [[nodiscard]] std::optional<QString> finish();
    bool isFinished() const { return m_finished; }
    // The PDF of the finished document, from its start.
    QIODevice& pdf() { return m_spool.reader(); }
    // The bytes that reached the temporary file so far.
    qint64 spooledBytes() const { return m_spool.size(); }

protected:
    void drawText(const QString& text, double xMm, double yMm, TextMode mode) override;
    void drawLine(double x1, double y1, double x2, double y2) override;

private:
    // The last piece drawn with drawShared: what it placed, and the form that holds it.
    struct SharedPiece {
        QList<RecordingSurface::Record> placed;
        QByteArray form;
    };

    void startPage();
    void placeText(const QString& face, double sizePt, const QString& text, double xMm, double yMm, TextMode mode);

    PrinterPage m_page;
    PdfSpool m_spool;
    std::unique_ptr<PdfWriter> m_writer;
    int m_pageCount = 1;
    bool m_pageDrawn = false;
    bool m_finished = false;
    std::optional<SharedPiece> m_shared;
    QList<RecordingSurface::Record> m_placed;
    QList<QRectF> m_pictures;
};

}  // namespace quenby
