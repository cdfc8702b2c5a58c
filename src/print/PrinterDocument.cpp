#include "print/PrinterDocument.h"

#include "print/PdfWriter.h"

namespace quenby {

namespace {

constexpr double kPtPerMm = 72.0 / 25.4;
constexpr double kMmPerInch = 25.4;
constexpr double kDefaultDpi = 96;

}  // namespace

PrinterDocument::PrinterDocument(const TextEngine& engine, const PrinterPage& page)
    : DrawingSurface(engine),
      m_page(page),
      m_writer(std::make_unique<PdfWriter>(
          [this](const char* data, qsizetype size) { return m_spool.write(data, size); }))
{
    startPage();
}

PrinterDocument::~PrinterDocument() = default;

void PrinterDocument::startPage()
{
    const double sheetWidth = m_page.paperWidthMm * kPtPerMm;
    const double sheetHeight = m_page.paperHeightMm * kPtPerMm;
    m_writer->startPage(sheetWidth, sheetHeight);
    m_pageDrawn = false;
    // From the page's millimetres (y down, from the printable area's corner) to the sheet's
    // points (y up, from its bottom-left corner).
    const PaperMarginsMm& m = m_page.margins;
    const double k = kPtPerMm;
    if (m_page.orientation == PageOrientation::Landscape) {
        // The printable area's top-left corner of the turned page is the sheet's point
        // (width - right margin, top margin); page x runs down the sheet, page y leftwards.
        const double matrix[6] = {0, -k, -k, 0, (m_page.paperWidthMm - m.right) * k, sheetHeight - m.top * k};
        m_writer->transform(matrix);
    } else {
        const double matrix[6] = {k, 0, 0, -k, m.left * k, sheetHeight - m.top * k};
        m_writer->transform(matrix);
    }
}

void PrinterDocument::newPage()
{
    if (m_finished)
        return;
    m_writer->endPage();
    ++m_pageCount;
    m_placed.clear();
    m_pictures.clear();
    startPage();
}

void PrinterDocument::placeText(const QString& face, double sizePt, const QString& text, double xMm, double yMm,
                                TextMode mode)
{
    engine().placeGlyphs(face, sizePt, text, xMm, yMm, mode, [this](const PlacedGlyph& placed) {
        m_writer->glyph(placed);
    });
}

void PrinterDocument::drawText(const QString& text, double xMm, double yMm, TextMode mode)
{
    if (m_finished)
        return;
    placeText(FontName, FontSize, text, xMm, yMm, mode);
    m_pageDrawn = true;
    m_placed.append(RecordingSurface::Record{text, FontName, FontSize, xMm, yMm, mode});
}

void PrinterDocument::drawLine(double x1, double y1, double x2, double y2)
{
    if (m_finished)
        return;
    m_writer->line(x1, y1, x2, y2, LineWidthMm);
    m_pageDrawn = true;
}

void PrinterDocument::drawImage(const QImage& image, double xMm, double yMm, double widthMm, double heightMm)
{
    if (m_finished || image.isNull() || !(widthMm > 0) || !(heightMm > 0))
        return;
    // The picture's unit square, its first row at the top.
    const double matrix[6] = {widthMm, 0, 0, -heightMm, xMm, yMm + heightMm};
    m_writer->content("q\n");
    m_writer->transform(matrix);
    m_writer->picture(image);
    m_writer->content("Q\n");
    m_pictures.append(QRectF(xMm, yMm, widthMm, heightMm));
    m_pageDrawn = true;
}

void PrinterDocument::drawPicture(const QImage& image, double xMm, double yMm)
{
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * kMmPerInch / 1000 : kDefaultDpi;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * kMmPerInch / 1000 : kDefaultDpi;
    drawImage(image, xMm, yMm, image.width() * kMmPerInch / dpiX, image.height() * kMmPerInch / dpiY);
}

void PrinterDocument::drawShared(const std::function<void(DrawingSurface&)>& layOut)
{
    if (m_finished)
        return;
    RecordingSurface placed(engine());
    layOut(placed);
    if (placed.records().isEmpty())
        return;
    if (!m_shared || m_shared->placed != placed.records()) {
        m_writer->startForm();
        for (const RecordingSurface::Record& r : placed.records())
            placeText(r.face, r.sizePt, r.text, r.xMm, r.yMm, r.mode);
        m_shared = SharedPiece{placed.records(), m_writer->endForm()};
    }
    m_placed.append(m_shared->placed);
    m_writer->paintForm(m_shared->form);
    m_pageDrawn = true;
}

std::optional<QString> PrinterDocument::finish()
{
    if (m_finished)
        return std::nullopt;
    m_finished = true;
    // A last page left empty is not printed, unless it is the only one.
    if (m_pageDrawn || m_writer->pageCount() == 0)
        m_writer->endPage();
    else
        m_writer->dropPage();
    const std::optional<QString> reason = m_writer->finish();
    m_writer.reset();
    m_shared.reset();
    m_spool.flush();
    // A write that failed says why itself; the writer only knows that one did.
    if (m_spool.error())
        return *m_spool.error();
    return reason;
}

}  // namespace quenby
