#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

#include "base/WholeFile.h"
#include "layout/DrawingSurface.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace quenby {

// A printer page as a PDF document: pages in millimetres, black ink, text that paints its
// glyphs only. The text stays text in the PDF, so a print system or a test can read it back.
// The document is written to a temporary file beside the path (WholeFileWriter) and takes the
// path's place only when every byte of it reached the disk.
class PdfPage final : public DrawingSurface {
public:
    explicit PdfPage(const TextEngine& engine);
    ~PdfPage() override;

    // Starts a document at the path with a first page of W x H mm. Returns why it could not, or
    // nothing; after an error the page draws nothing.
    [[nodiscard]] std::optional<QString> open(const QString& path, double widthMm, double heightMm);
    // The size of the pages from the next one on; also of the current page while nothing is
    // drawn on it.
    void setPageSize(double widthMm, double heightMm);
    // Where the page's origin lies on the sheet: the top-left corner of the printable area.
    void setOrigin(double xMm, double yMm);
    // Ends the current page and starts the next.
    void newPage();
    // Paints a picture with its top-left corner at (x, y), stretched over w x h mm.
    void drawImage(const QImage& image, double xMm, double yMm, double widthMm, double heightMm);
    // Ends the document and puts it in the path's place. Returns why it could not, or nothing.
    [[nodiscard]] std::optional<QString> finish();

    bool isOpen() const { return m_cr != nullptr; }
    double pageWidthMm() const { return m_widthMm; }
    double pageHeightMm() const { return m_heightMm; }

protected:
    void drawText(const QString& text, double xMm, double yMm, TextMode mode) override;
    void drawLine(double x1, double y1, double x2, double y2) override;

private:
    void startPageState();
    void close();

    std::unique_ptr<WholeFileWriter> m_file;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    double m_widthMm = 0;
    double m_heightMm = 0;
    bool m_pageDrawn = false;
    bool m_sizePending = false;
    double m_originX = 0;
    double m_originY = 0;
};

}  // namespace quenby
