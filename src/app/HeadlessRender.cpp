/*
 * Draws the started document's page into a PNG, PDF or JSON Lines file, picked by the file's
 * extension. run does the same start-up as the print without a window: start-up, paper prompts
 * answered, quiet activation. It then calls render. Each writer composes the document onto its own
 * kind of surface. render wraps a writer's reason in a WriteFile error that names the file.
 */
#include "app/HeadlessRender.h"

#include <QBuffer>
#include <QFileInfo>
#include <cmath>

#include "base/WholeFile.h"
#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "layout/PdfPage.h"
#include "layout/PreviewPage.h"
#include "layout/RecordingSurface.h"

namespace quenby {
namespace {

std::optional<QString> renderPng(AddressDocument& document, const TextEngine& engine, const QString& file)
{
    // Example: 300 / 25.4 ≈ 11.81 dots per mm, so a 100 × 148 mm paper gives an image of 1181 ×
    // 1748 pixels.
    const double dotsPerMm = HeadlessRender::kPngDotsPerInch / 25.4;
    const double width = document.PaperWidthMm();
    const double height = document.PaperHeightMm();
    PreviewPage page(engine);
    page.resize(width, height, QSize(int(std::lround(width * dotsPerMm)), int(std::lround(height * dotsPerMm))));
    document.composeOn(page);
    QImage image = page.image();
    // About 11811 dots per metre, so the PNG records its 300 dpi.
    image.setDotsPerMeterX(int(std::lround(dotsPerMm * 1000)));
    image.setDotsPerMeterY(int(std::lround(dotsPerMm * 1000)));
    // Encoded into memory first: an encoding failure is reported without touching the file, and
    // the file is then written in one call.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QStringLiteral("PNG を書き込めませんでした");
    return WriteWholeFile(file, png);
}

std::optional<QString> renderPdf(AddressDocument& document, const TextEngine& engine, const QString& file)
{
    // The preview's layout, drawn on a PDF page of the paper's size.
    PdfPage page(engine);
    // A file that cannot be opened ends the render before anything is composed; otherwise finish
    // decides the outcome.
    if (auto error = page.open(file, document.PaperWidthMm(), document.PaperHeightMm()))
        return error;
    document.composeOn(page);
    return page.finish();
}

std::optional<QString> renderJsonLines(AddressDocument& document, const TextEngine& engine, const QString& file)
{
    RecordingSurface page(engine);
    document.composeOn(page);
    return page.writeJsonLines(file);
}

}  // namespace

std::optional<Error> HeadlessRender::run(const Environment& environment, Prompter& prompter,
                                         const FaceList& faceList, const TextEngine& engine, const QString& file)
{
    AddressDocument document(engine, prompter);
    DocumentStartUp::run(document, environment, faceList);
    // The refusal of a landscape paper the settings chose for vertical writing is said here too.
    document.answerPaperPrompts(prompter);
    document.enableDrawing(AddressDocument::Activation::Quiet);
    return render(document, engine, file);
}

std::optional<Error> HeadlessRender::render(AddressDocument& document, const TextEngine& engine, const QString& file)
{
    // Lowered so that "Card.PNG" matches "png"; a name without an extension gives an empty suffix
    // and UnknownFileFormat.
    const QString suffix = QFileInfo(file).suffix().toLower();
    std::optional<QString> reason;
    if (suffix == QLatin1String("png"))
        reason = renderPng(document, engine, file);
    else if (suffix == QLatin1String("pdf"))
        reason = renderPdf(document, engine, file);
    else if (suffix == QLatin1String("jsonl"))
        reason = renderJsonLines(document, engine, file);
    else
        return Error{Error::What::UnknownFileFormat, file, QString()};
    // The writer's own reason becomes the detail of a WriteFile error for this file.
    if (reason)
        return Error{Error::What::WriteFile, file, *reason};
    return std::nullopt;
}

}  // namespace quenby
