#include "print/PrinterDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "layout/CairoPicture.h"
#include "layout/CairoRelease.h"

namespace quenby {

namespace {

constexpr double kPtPerMm = 72.0 / 25.4;
constexpr double kMmPerInch = 25.4;
constexpr double kDefaultDpi = 96;

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), qsizetype(length));
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PrinterDocument::PrinterDocument(const TextEngine& engine, const PrinterPage& page)
    : DrawingSurface(engine), m_page(page)
{
    m_surface = cairo_pdf_surface_create_for_stream(appendTo, &m_pdf, m_page.paperWidthMm * kPtPerMm,
                                                    m_page.paperHeightMm * kPtPerMm);
    m_cr = cairo_create(m_surface);
    startPageState();
}

PrinterDocument::~PrinterDocument()
{
    ReleaseCairo(m_cr, m_surface);
}

void PrinterDocument::startPageState()
{
    const PaperMarginsMm& m = m_page.margins;
    cairo_matrix_t matrix;
    if (m_page.orientation == PageOrientation::Landscape) {
        // The printable area's top-left corner of the turned page is the sheet's point
        // (width - right margin, top margin); page x runs down the sheet, page y leftwards.
        cairo_matrix_init(&matrix, 0, kPtPerMm, -kPtPerMm, 0, (m_page.paperWidthMm - m.right) * kPtPerMm,
                          m.top * kPtPerMm);
    } else {
        cairo_matrix_init(&matrix, kPtPerMm, 0, 0, kPtPerMm, m.left * kPtPerMm, m.top * kPtPerMm);
    }
    cairo_set_matrix(m_cr, &matrix);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
}

void PrinterDocument::newPage()
{
    if (!m_cr)
        return;
    cairo_show_page(m_cr);
    ++m_pageCount;
    startPageState();
}

void PrinterDocument::drawText(const QString& text, double xMm, double yMm, TextMode mode)
{
    if (!m_cr)
        return;
    engine().draw(m_cr, FontName, FontSize, text, xMm, yMm, mode);
}

void PrinterDocument::drawImage(const QImage& image, double xMm, double yMm, double widthMm, double heightMm)
{
    PaintPicture(m_cr, image, xMm, yMm, widthMm, heightMm);
}

void PrinterDocument::drawPicture(const QImage& image, double xMm, double yMm)
{
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * kMmPerInch / 1000 : kDefaultDpi;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * kMmPerInch / 1000 : kDefaultDpi;
    drawImage(image, xMm, yMm, image.width() * kMmPerInch / dpiX, image.height() * kMmPerInch / dpiY);
}

std::optional<QString> PrinterDocument::finish()
{
    if (m_finished)
        return std::nullopt;
    cairo_surface_finish(m_surface);
    const cairo_status_t status = cairo_surface_status(m_surface);
    ReleaseCairo(m_cr, m_surface);
    m_finished = true;
    if (status != CAIRO_STATUS_SUCCESS) {
        m_pdf.clear();
        return QString::fromUtf8(cairo_status_to_string(status));
    }
    return std::nullopt;
}

}  // namespace quenby
