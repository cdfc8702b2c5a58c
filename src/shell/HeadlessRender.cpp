/*
 * Renders the address preview page without a visible window, to PNG, PDF or JSON Lines depending
 * on the file's extension. run starts and activates a windowless main form to collect the sheet,
 * paper size and sender offset text into a RenderRequest. render then dispatches on the suffix.
 * Each format helper lays out the same page through layOut on its own drawing surface and returns
 * an error text or nothing.
 */
#include "shell/HeadlessRender.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#include "base/WholeFile.h"
#include "layout/PdfPage.h"
#include "layout/PreviewComposer.h"
#include "layout/PreviewPage.h"
#include "layout/RecordingSurface.h"
#include "shell/Form1.h"

#include <QLineEdit>

namespace quenby {
namespace {

void layOut(const TextEngine& engine, const RenderRequest& r, DrawingSurface& page)
{
    // Measuring slots and print offsets are fresh for each render and are dropped once the page is
    // composed.
    MeasuringSlots measuring(&engine);
    PrintOffsets offsets;
    PreviewComposer(engine).composeOn(page, r.sheet, r.paperWidthMm, r.paperHeightMm, r.senderOffsetText, measuring,
                                      offsets);
}

std::optional<QString> renderPng(const TextEngine& engine, const RenderRequest& r, const QString& file)
{
    // At 300 dpi this is about 11.811 dots per mm. Paper 12 at 240 x 332 mm becomes a 2835 x 3921
    // pixel image, tagged 11811 dots per metre.
    const double dotsPerMm = HeadlessRender::kPngDotsPerInch / 25.4;
    PreviewPage page(engine);
    page.resize(r.paperWidthMm, r.paperHeightMm,
                QSize(int(std::lround(r.paperWidthMm * dotsPerMm)), int(std::lround(r.paperHeightMm * dotsPerMm))));
    layOut(engine, r, page);
    QImage image = page.image();
    image.setDotsPerMeterX(int(std::lround(dotsPerMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(dotsPerMm * 1000)));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoding goes into memory first, so the file is written only from a complete PNG.
    if (!image.save(&buffer, "PNG"))
        return QStringLiteral("PNG を書き込めませんでした");
    return WriteWholeFile(file, png);
}

std::optional<QString> renderPdf(const TextEngine& engine, const RenderRequest& r, const QString& file)
{
    // The preview's layout, drawn on a PDF page of the paper's size.
    PdfPage page(engine, DrawingSurface::Kind::PreviewPage);
    // If opening fails, no layout is drawn and the error goes straight back.
    if (auto error = page.open(file, r.paperWidthMm, r.paperHeightMm))
        return error;
    layOut(engine, r, page);
    return page.finish();
}

std::optional<QString> renderJsonLines(const TextEngine& engine, const RenderRequest& r, const QString& file)
{
    RecordingSurface page(engine, DrawingSurface::Kind::PreviewPage);
    layOut(engine, r, page);
    return page.writeJsonLines(file);
}

}  // namespace

std::optional<QString> HeadlessRender::run(const Environment& environment, Prompter& prompter,
                                           const FaceList& faceList, const TextEngine& engine, const QString& file)
{
    Form1 form(environment, prompter, faceList, engine);
    form.activateWithoutWindow();
    const RenderRequest request{form.addressSheet(), form.PaperWidthMm(), form.PaperHeightMm(),
                                form.TextIchi(2)->text()};
    return render(engine, request, file);
}

std::optional<QString> HeadlessRender::render(const TextEngine& engine, const RenderRequest& request,
                                              const QString& file)
{
    // The suffix is lower-cased, so "PAGE.PDF" works. A name with no extension falls to the error
    // branch and nothing is written.
    const QString suffix = QFileInfo(file).suffix().toLower();
    std::optional<QString> error;
    if (suffix == QLatin1String("png"))
        error = renderPng(engine, request, file);
    else if (suffix == QLatin1String("pdf"))
        error = renderPdf(engine, request, file);
    else if (suffix == QLatin1String("jsonl"))
        error = renderJsonLines(engine, request, file);
    else
        return QStringLiteral("\"%1\": 拡張子は .png、.pdf、.jsonl のいずれかにして下さい").arg(file);
    // A helper's error is wrapped with the quoted file name.
    if (error)
        return QStringLiteral("\"%1\" を書き込めません: %2").arg(file, *error);
    return std::nullopt;
}

}  // namespace quenby
