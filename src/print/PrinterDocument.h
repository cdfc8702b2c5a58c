#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "layout/DrawingSurface.h"
#include "platform/printing/PrinterPage.h"

typedef struct _cairo_surface cairo_surface_t;

namespace quenby {

// The pages of one print document, as the printer page the layouts draw on. Every PDF page is
// the sheet upright; the drawing's origin is the printable area's top-left corner. A
// landscape page is turned here: its x axis runs down the sheet and its y axis from the
// sheet's right edge to its left (sheet x = sheet width - page y, sheet y = page x).
// The document is kept in memory until it is finished, so it is handed over whole or not at all.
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
    // Paints a picture with its top-left corner at (x, y), stretched over w x h mm.
    void drawImage(const QImage& image, double xMm, double yMm, double widthMm, double heightMm);
    // Paints a picture at its own size: its dots per metre, or 96 dpi when it names none.
    void drawPicture(const QImage& image, double xMm, double yMm);

    // Ends the document. Returns an error text, or nothing; the PDF is then in pdf().
    [[nodiscard]] std::optional<QString> finish();
    bool isFinished() const { return m_finished; }
    const QByteArray& pdf() const { return m_pdf; }

protected:
    void drawText(const QString& text, double xMm, double yMm, TextMode mode) override;

private:
    void startPageState();

    PrinterPage m_page;
    QByteArray m_pdf;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    int m_pageCount = 1;
    bool m_finished = false;
};

}  // namespace quenby
