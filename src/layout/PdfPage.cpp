/*
 * Writes layout output as a PDF through a Cairo stream surface that feeds a WholeFileWriter. open
 * creates the writer, the surface and the context. The draw calls mark the current page as drawn.
 * setPageSize resizes a blank current page at once, or leaves the size for newPage to apply.
 * finish completes the stream, picks one error, commits, and always closes. Every coordinate is in
 * millimetres because startPageState scales the context from points and shifts it by the origin.
 */
#include "layout/PdfPage.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "layout/CairoRelease.h"
#include "platform/text/CairoTextPainter.h"
#include "layout/CairoPicture.h"

#include <QtGlobal>

namespace quenby {

namespace {

// This is 72 points per inch over 25.4 mm per inch, about 2.835, so a 210 mm wide page becomes
// 595.3 pt.
constexpr double kPtPerMm = 72.0 / 25.4;

// Cairo's write callback. The closure is the writer given at open, and a refused write makes Cairo
// record CAIRO_STATUS_WRITE_ERROR.
cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length)
{
    auto* file = static_cast<WholeFileWriter*>(closure);
    return file->write(reinterpret_cast<const char*>(data), qsizetype(length)) ? CAIRO_STATUS_SUCCESS
                                                                                : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

PdfPage::PdfPage(const TextEngine& engine) : DrawingSurface(engine) {}

PdfPage::~PdfPage()
{
    // A document never finished is not put in the path's place.
    close();
}

std::optional<QString> PdfPage::open(const QString& path, double widthMm, double heightMm)
{
    Q_ASSERT_X(!m_cr, "PdfPage::open", "one document at a time");
    Q_ASSERT_X(widthMm > 0 && heightMm > 0, "PdfPage::open", "a page has a size");
    m_file = std::make_unique<WholeFileWriter>(path);
    // On failure the writer is dropped, so m_cr stays null and isOpen stays false.
    if (const auto reason = m_file->open()) {
        m_file.reset();
        return *reason;
    }
    m_widthMm = widthMm;
    m_heightMm = heightMm;
    m_pageDrawn = false;
    m_sizePending = false;
    m_surface = cairo_pdf_surface_create_for_stream(writeToFile, m_file.get(), widthMm * kPtPerMm, heightMm * kPtPerMm);
    m_cr = cairo_create(m_surface);
    startPageState();
    return std::nullopt;
}

void PdfPage::startPageState()
{
    // The matrix is reset first because setOrigin calls this again; without the reset the scale
    // and translate would stack on the previous ones.
    cairo_identity_matrix(m_cr);
    cairo_scale(m_cr, kPtPerMm, kPtPerMm);
    // The translate comes after the scale, so the origin is in millimetres: an origin x of 5 moves
    // everything 5 × 2.835 = 14.2 pt right.
    cairo_translate(m_cr, m_originX, m_originY);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
}

void PdfPage::setPageSize(double widthMm, double heightMm)
{
    Q_ASSERT_X(widthMm > 0 && heightMm > 0, "PdfPage::setPageSize", "a page has a size");
    m_widthMm = widthMm;
    m_heightMm = heightMm;
    // Once this page holds drawing, its size is kept and the new size waits for newPage.
    m_sizePending = m_pageDrawn;
    if (m_surface && !m_pageDrawn)
        cairo_pdf_surface_set_size(m_surface, widthMm * kPtPerMm, heightMm * kPtPerMm);
}

void PdfPage::setOrigin(double xMm, double yMm)
{
    m_originX = xMm;
    m_originY = yMm;
    if (m_cr)
        startPageState();
}

void PdfPage::newPage()
{
    if (!m_cr)
        return;
    cairo_show_page(m_cr);
    m_pageDrawn = false;
    // The deferred size is set after show_page, so it lands on the new page only.
    if (m_sizePending) {
        cairo_pdf_surface_set_size(m_surface, m_widthMm * kPtPerMm, m_heightMm * kPtPerMm);
        m_sizePending = false;
    }
    startPageState();
}

void PdfPage::drawText(const QString& text, double xMm, double yMm, TextMode mode)
{
    if (!m_cr)
        return;
    CairoTextPainter::paint(m_cr, engine(), FontName, FontSize, text, xMm, yMm, mode);
    m_pageDrawn = true;
}

void PdfPage::drawLine(double x1, double y1, double x2, double y2)
{
    if (!m_cr)
        return;
    StrokeLine(m_cr, x1, y1, x2, y2, LineWidthMm);
    m_pageDrawn = true;
}

void PdfPage::drawImage(const QImage& image, double xMm, double yMm, double widthMm, double heightMm)
{
    // A null image or an empty area draws nothing and leaves the page unmarked.
    if (!m_cr || image.isNull() || widthMm <= 0 || heightMm <= 0)
        return;
    PaintPicture(m_cr, image, xMm, yMm, widthMm, heightMm);
    m_pageDrawn = true;
}

std::optional<QString> PdfPage::finish()
{
    Q_ASSERT_X(m_cr, "PdfPage::finish", "a document was opened");
    cairo_surface_finish(m_surface);
    const cairo_status_t status = cairo_surface_status(m_surface);
    std::optional<QString> error;
    // A write that failed says why itself; Cairo only knows that one did.
    if (m_file->error())
        error = *m_file->error();
    else if (status != CAIRO_STATUS_SUCCESS)
        error = QString::fromUtf8(cairo_status_to_string(status));
    else if (const auto reason = m_file->commit())
        error = *reason;
    // The page closes on every outcome, so after finish it is no longer open, error or not.
    close();
    return error;
}

void PdfPage::close()
{
    // Cairo is released before the writer its stream callback points at.
    ReleaseCairo(m_cr, m_surface);
    m_file.reset();  // a writer never committed removes its temporary file
}

}  // namespace quenby
