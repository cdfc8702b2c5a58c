#include "print/PrinterDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <malloc.h>

#include "layout/CairoPicture.h"
#include "layout/CairoRelease.h"

namespace quenby {

namespace {

constexpr double kPtPerMm = 72.0 / 25.4;
constexpr double kMmPerInch = 25.4;
constexpr double kDefaultDpi = 96;

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length)
{
    auto* spool = static_cast<PdfSpool*>(closure);
    return spool->write(reinterpret_cast<const char*>(data), qsizetype(length)) ? CAIRO_STATUS_SUCCESS
                                                                                 : CAIRO_STATUS_WRITE_ERROR;
}

// A PDF surface sets up a compressor for every page and lets it go when the page ends: a quarter
// of a megabyte that glibc would give back to the system each time, at the cost of flushing the
// page tables of every core, only to fault it in again for the next page. The heap keeps a few
// megabytes instead.
void KeepFreedMemoryForTheNextPage()
{
    static const bool kept = [] { return mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024) == 1; }();
    Q_UNUSED(kept);
}

}  // namespace

// A piece drawn once into a recording of the sheet, which a PDF surface stores as one form
// that every page painting it refers to.
struct PrinterDocument::SharedPiece {
    QList<RecordingSurface::Record> placed;
    cairo_surface_t* recording = nullptr;

    ~SharedPiece()
    {
        if (recording)
            cairo_surface_destroy(recording);
    }
};

PrinterDocument::PrinterDocument(const TextEngine& engine, const PrinterPage& page)
    : DrawingSurface(engine), m_page(page)
{
    KeepFreedMemoryForTheNextPage();
    m_surface = cairo_pdf_surface_create_for_stream(appendTo, &m_spool, m_page.paperWidthMm * kPtPerMm,
                                                    m_page.paperHeightMm * kPtPerMm);
    m_cr = cairo_create(m_surface);
    startPageState();
}

PrinterDocument::~PrinterDocument()
{
    release();
}

void PrinterDocument::release()
{
    // The document lets go of the pictures and pieces it refers to before they go.
    ReleaseCairo(m_cr, m_surface);
    m_shared.reset();
    m_pictures.clear();
}

void PrinterDocument::setPageMatrix(cairo_t* cr) const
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
    cairo_set_matrix(cr, &matrix);
}

void PrinterDocument::startPageState()
{
    setPageMatrix(m_cr);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
}

void PrinterDocument::newPage()
{
    if (!m_cr)
        return;
    cairo_show_page(m_cr);
    ++m_pageCount;
    m_placed.clear();
    startPageState();
}

void PrinterDocument::drawText(const QString& text, double xMm, double yMm, TextMode mode)
{
    if (!m_cr)
        return;
    engine().draw(m_cr, FontName, FontSize, text, xMm, yMm, mode);
    m_placed.append(RecordingSurface::Record{text, FontName, FontSize, xMm, yMm, mode});
}

void PrinterDocument::drawLine(double x1, double y1, double x2, double y2)
{
    if (!m_cr)
        return;
    StrokeLine(m_cr, x1, y1, x2, y2, LineWidthMm);
}

void PrinterDocument::drawImage(const QImage& image, double xMm, double yMm, double widthMm, double heightMm)
{
    if (!m_cr || image.isNull())
        return;
    std::unique_ptr<CairoPicture>& picture = m_pictures[image.cacheKey()];
    if (!picture)
        picture = std::make_unique<CairoPicture>(image);
    picture->paint(m_cr, xMm, yMm, widthMm, heightMm);
}

void PrinterDocument::drawPicture(const QImage& image, double xMm, double yMm)
{
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * kMmPerInch / 1000 : kDefaultDpi;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * kMmPerInch / 1000 : kDefaultDpi;
    drawImage(image, xMm, yMm, image.width() * kMmPerInch / dpiX, image.height() * kMmPerInch / dpiY);
}

void PrinterDocument::drawShared(const std::function<void(DrawingSurface&)>& layOut)
{
    if (!m_cr)
        return;
    RecordingSurface placed(engine());
    layOut(placed);
    if (placed.records().isEmpty())
        return;
    if (!m_shared || m_shared->placed != placed.records()) {
        auto piece = std::make_unique<SharedPiece>();
        piece->placed = placed.records();
        const cairo_rectangle_t sheet{0, 0, m_page.paperWidthMm * kPtPerMm, m_page.paperHeightMm * kPtPerMm};
        piece->recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &sheet);
        cairo_t* cr = cairo_create(piece->recording);
        setPageMatrix(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const RecordingSurface::Record& r : piece->placed)
            engine().draw(cr, r.face, r.sizePt, r.text, r.xMm, r.yMm, r.mode);
        cairo_destroy(cr);
        m_shared = std::move(piece);
    }
    m_placed.append(m_shared->placed);
    // The recording is in the sheet's points, as the page's own space is.
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_set_source_surface(m_cr, m_shared->recording, 0, 0);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}

std::optional<QString> PrinterDocument::finish()
{
    if (m_finished)
        return std::nullopt;
    cairo_surface_finish(m_surface);
    m_spool.flush();
    const cairo_status_t status = cairo_surface_status(m_surface);
    release();
    m_finished = true;
    // A write that failed says why itself; Cairo only knows that one did.
    if (m_spool.error())
        return *m_spool.error();
    if (status != CAIRO_STATUS_SUCCESS)
        return QString::fromUtf8(cairo_status_to_string(status));
    return std::nullopt;
}

}  // namespace quenby
