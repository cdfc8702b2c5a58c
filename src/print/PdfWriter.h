#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/text/TextEngine.h"

typedef struct z_stream_s z_stream;

namespace quenby {

class PdfFontSubset;

// Writes a PDF document front to back through a sink, a page at a time, so that nothing of a
// page stays in memory once it ended: what pages share (the fonts, their glyphs, pictures and
// forms) is named in one resource dictionary written at the end. Every text is glyphs of the
// faces the text engine chose, each placed by its own matrix, and a face is embedded once as a
// subset of the glyphs used. Numbers are written the same in every locale.
class PdfWriter {
public:
    // Takes bytes in order; false when they could not be kept (the writer then writes nothing more).
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    explicit PdfWriter(Sink sink);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Starts a page of W x H points; its content is written from now on.
    void startPage(double widthPt, double heightPt);
    // Ends the page and writes it out.
    void endPage();
    // Ends the page without writing it.
    void dropPage();

    // Starts a form: a piece of content that pages paint by name. Its content is written from now
    // on, in the space of the page that paints it, up to endForm(), which gives the form's name.
    void startForm();
    QByteArray endForm();

    // Content of the page or form being written: the operators go in as they are.
    void content(const char* operators);
    // A number into the content, then a space.
    void number(double value);
    // Sets the content's matrix (cm): x' = a x + c y + e, y' = b x + d y + f.
    void transform(const double matrix[6]);
    void glyph(const PlacedGlyph& placed);
    // A straight line, butt ends, in black.
    void line(double x1, double y1, double x2, double y2, double width);
    // Paints a picture over the unit square of the current matrix. The same picture (by its
    // cache key) is stored once, however often it is painted.
    void picture(const QImage& image);
    // Paints a form by the name endForm() gave.
    void paintForm(const QByteArray& name);

    // Writes the fonts, the resources and the document's end. Returns why the document could not
    // be written whole, or nothing.
    [[nodiscard]] std::optional<QString> finish();

    int pageCount() const { return m_pageCount; }

private:
    int newObject();
    void beginObject(int id);
    // Keeps a dictionary that is no stream in the object stream being filled.
    void packObject(int id, const QByteArray& dictionary);
    void writePacked();
    void writeCrossReferences(int catalog, int info);
    void write(const QByteArray& bytes);
    void writeStream(int id, const QByteArray& dictionary, const QByteArray& data, bool compress);
    QByteArray deflate(const QByteArray& data);
    void endText();
    // A glyph straight below the one before, as the glyphs of a column stand, joins the
    // column gathered so far; anything else shows the column first.
    bool continuesColumn(const PlacedGlyph& placed) const;
    void showColumn();
    void showColumnString(const std::vector<PlacedGlyph>& column);
    void showGlyph(const PlacedGlyph& placed);
    PdfFontSubset* fontOf(const GlyphFace* face);
    void beginTextObject();
    // Sets where the next glyph stands; true when it stands at the start of the next line,
    // for the glyph to be shown by ' (which moves there first).
    bool placeTextMatrix(const double matrix[6]);
    QByteArray writeImage(const QImage& image);
    int writePageTree();

    Sink m_sink;
    bool m_failed = false;
    qint64 m_offset = 0;
    // Where each object is, by object number - 1: at an offset of the file, or inside an
    // object stream; an offset of -1 and no stream until it is written.
    struct Location {
        qint64 offset = -1;
        int stream = 0;
        int index = 0;
    };
    std::vector<Location> m_locations;
    // The object stream being filled: its number, the numbers and places of its objects, and
    // the objects.
    int m_packStream = 0;
    int m_packed = 0;
    QByteArray m_packIndex;
    QByteArray m_packData;
    int m_resourcesId = 0;
    int m_formResourcesId = 0;  // once a form is written
    // Of every byte so far: the document's identifier.
    QCryptographicHash m_digest{QCryptographicHash::Md5};
    // The page tree's lowest nodes, each with the pages under it, as the pages end.
    struct PageNode {
        int id = 0;
        std::vector<int> kids;
        qsizetype count = 0;
    };
    std::vector<PageNode> m_pageNodes;
    int m_pageCount = 0;

    QByteArray m_content;
    bool m_inPage = false;
    bool m_inForm = false;
    QByteArray m_pageContent;  // the page's content while a form is written
    double m_pageWidthPt = 0;
    double m_pageHeightPt = 0;
    bool m_inText = false;
    const PdfFontSubset* m_textFont = nullptr;
    // The text line matrix as a reader computes it from what was written, while m_inText.
    double m_lineMatrix[6] = {};
    bool m_lineMatrixSet = false;
    double m_leading = 0;  // the text leading (TL) set in this text object, 0 while none is
    bool m_textVertical = false;  // the font set is m_textFont's vertical one
    // The glyphs of a column, gathered until it ends: a column of two or more is shown in one
    // string through the face's vertical font, so readers take it as a line.
    std::vector<PlacedGlyph> m_column;

    std::map<const GlyphFace*, std::unique_ptr<PdfFontSubset>> m_fonts;
    PdfFontSubset* m_lastFont = nullptr;
    const GlyphFace* m_lastFace = nullptr;
    std::unordered_map<qint64, QByteArray> m_pictureNames;
    std::vector<std::pair<QByteArray, int>> m_xobjects;  // name, object
    std::unique_ptr<z_stream> m_deflater;
};

// A number as a PDF writes it: fixed point with at most `decimals` places, no trailing zeros,
// a point for the decimal separator whatever the locale. Not a number or an infinity is 0.
void AppendPdfNumber(QByteArray& out, double value, int decimals = 4);

}  // namespace quenby
