#include "print/PdfWriter.h"

#include <zlib.h>

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "print/PdfFontSubset.h"

namespace quenby {

namespace {

constexpr int kFirstObject = 1;
// Numbers of the content have four decimals.
constexpr int kDecimals = 4;
constexpr double kMatrixScale = 10000;
// Kids of a node of the page tree: a reader finds a page of thousands through a few nodes
// instead of walking one list of them all.
constexpr size_t kKidsPerNode = 32;
// Dictionaries of an object stream: the pages and the page tree go a hundred to a stream,
// compressed together, instead of a few dozen bytes each and an entry of the table apiece.
constexpr int kObjectsPerStream = 100;
// Down a column the reader's pen moves by the glyphs' advances; a glyph that stands further
// off than this, in thousandths of an em, is moved there by a number in the shown array.
constexpr double kColumnSlack = 0.5;

// Four hex digits of a code or of a UTF-16 unit, as a string in hex holds them.
void AppendCode(QByteArray& out, unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    const char code[] = {digits[(value >> 12) & 15], digits[(value >> 8) & 15], digits[(value >> 4) & 15],
                         digits[value & 15]};
    out.append(code, sizeof code);
}

}  // namespace

void AppendPdfNumber(QByteArray& out, double value, int decimals)
{
    Q_ASSERT(decimals >= 0 && decimals <= 6);
    static const qint64 kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const qint64 scale = kScales[decimals];
    // Far past any page: a number the reader would refuse is written as nothing at all.
    if (!std::isfinite(value) || std::fabs(value) > 1e9) {
        out.append('0');
        return;
    }
    qint64 scaled = std::llround(value * double(scale));
    // Rounded first, so that no negative zero is written.
    if (scaled < 0) {
        out.append('-');
        scaled = -scaled;
    }
    char digits[32];
    int n = 0;
    qint64 whole = scaled / scale;
    qint64 fraction = scaled % scale;
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (n > 0)
        out.append(digits[--n]);
    if (fraction == 0)
        return;
    int places = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    out.append('.');
    for (int i = places - 1; i >= 0; --i) {
        digits[i] = char('0' + fraction % 10);
        fraction /= 10;
    }
    out.append(digits, places);
}

PdfWriter::PdfWriter(Sink sink) : m_sink(std::move(sink))
{
    // The high bytes on the second line tell a transfer that the file is binary.
    write("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
    m_resourcesId = newObject();
}

PdfWriter::~PdfWriter()
{
    if (m_deflater)
        deflateEnd(m_deflater.get());
}

int PdfWriter::newObject()
{
    m_locations.push_back({});
    return int(m_locations.size()) - 1 + kFirstObject;
}

void PdfWriter::write(const QByteArray& bytes)
{
    if (m_failed)
        return;
    if (!m_sink(bytes.constData(), bytes.size())) {
        m_failed = true;
        return;
    }
    m_digest.addData(bytes);
    m_offset += bytes.size();
}

void PdfWriter::beginObject(int id)
{
    m_locations[size_t(id - kFirstObject)].offset = m_offset;
    write(QByteArray::number(id) + " 0 obj\n");
}

void PdfWriter::packObject(int id, const QByteArray& dictionary)
{
    if (m_packed == 0)
        m_packStream = newObject();
    Location& location = m_locations[size_t(id - kFirstObject)];
    location.stream = m_packStream;
    location.index = m_packed;
    m_packIndex += QByteArray::number(id) + ' ' + QByteArray::number(m_packData.size()) + ' ';
    m_packData += dictionary;
    m_packData += '\n';
    if (++m_packed == kObjectsPerStream)
        writePacked();
}

void PdfWriter::writePacked()
{
    if (m_packed == 0)
        return;
    m_packIndex += '\n';
    writeStream(m_packStream,
                "<< /Type /ObjStm /N " + QByteArray::number(m_packed) + " /First " +
                    QByteArray::number(m_packIndex.size()),
                m_packIndex + m_packData, true);
    m_packed = 0;
    m_packIndex.clear();
    m_packData.clear();
}

QByteArray PdfWriter::deflate(const QByteArray& data)
{
    if (!m_deflater) {
        m_deflater = std::make_unique<z_stream>();
        const int status = deflateInit(m_deflater.get(), Z_BEST_SPEED);
        Q_ASSERT_X(status == Z_OK, "PdfWriter::deflate", "zlib starts");
        Q_UNUSED(status);
    } else {
        deflateReset(m_deflater.get());
    }
    QByteArray packed(qsizetype(deflateBound(m_deflater.get(), uLong(data.size()))), Qt::Uninitialized);
    m_deflater->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    m_deflater->avail_in = uInt(data.size());
    m_deflater->next_out = reinterpret_cast<Bytef*>(packed.data());
    m_deflater->avail_out = uInt(packed.size());
    const int status = ::deflate(m_deflater.get(), Z_FINISH);
    Q_ASSERT_X(status == Z_STREAM_END, "PdfWriter::deflate", "the bound holds the stream");
    Q_UNUSED(status);
    packed.truncate(qsizetype(m_deflater->total_out));
    return packed;
}

void PdfWriter::writeStream(int id, const QByteArray& dictionary, const QByteArray& data, bool compress)
{
    const QByteArray bytes = compress ? deflate(data) : data;
    beginObject(id);
    write(dictionary + " /Length " + QByteArray::number(bytes.size()) +
          (compress ? " /Filter /FlateDecode >>\nstream\n" : " >>\nstream\n"));
    write(bytes);
    write("\nendstream\nendobj\n");
}

void PdfWriter::startPage(double widthPt, double heightPt)
{
    Q_ASSERT_X(!m_inPage, "PdfWriter::startPage", "one page at a time");
    m_inPage = true;
    m_pageWidthPt = widthPt;
    m_pageHeightPt = heightPt;
    m_content.clear();
    m_inText = false;
}

void PdfWriter::endPage()
{
    Q_ASSERT_X(m_inPage && !m_inForm, "PdfWriter::endPage", "a page was started and no form is open");
    endText();
    const int contents = newObject();
    writeStream(contents, "<<", m_content, true);
    if (m_pageCount % kKidsPerNode == 0)
        m_pageNodes.push_back({newObject(), {}, 0});
    PageNode& parent = m_pageNodes.back();
    const int page = newObject();
    QByteArray box;
    AppendPdfNumber(box, m_pageWidthPt, 3);
    box.append(' ');
    AppendPdfNumber(box, m_pageHeightPt, 3);
    packObject(page, "<< /Type /Page /Parent " + QByteArray::number(parent.id) + " 0 R /MediaBox [0 0 " + box +
                         "] /Resources " + QByteArray::number(m_resourcesId) + " 0 R /Contents " +
                         QByteArray::number(contents) + " 0 R >>");
    parent.kids.push_back(page);
    ++parent.count;
    ++m_pageCount;
    m_content.clear();
    m_inPage = false;
}

void PdfWriter::dropPage()
{
    Q_ASSERT_X(m_inPage && !m_inForm, "PdfWriter::dropPage", "a page was started and no form is open");
    m_column.clear();
    m_content.clear();
    m_inText = false;
    m_inPage = false;
}

void PdfWriter::startForm()
{
    Q_ASSERT_X(m_inPage && !m_inForm, "PdfWriter::startForm", "a form is painted on a page, one at a time");
    endText();
    m_pageContent = std::move(m_content);
    m_content.clear();
    m_inForm = true;
}

QByteArray PdfWriter::endForm()
{
    Q_ASSERT_X(m_inForm, "PdfWriter::endForm", "a form was started");
    endText();
    const int id = newObject();
    const QByteArray name = "Fm" + QByteArray::number(id);
    // A form's resources are those of the pages but the forms: a form that named itself among
    // them would have readers follow it round.
    if (m_formResourcesId == 0)
        m_formResourcesId = newObject();
    // The form draws in the space of the page that paints it; its box takes in any sheet.
    writeStream(id,
                "<< /Type /XObject /Subtype /Form /BBox [-10000 -10000 10000 10000] /Resources " +
                    QByteArray::number(m_formResourcesId) + " 0 R",
                m_content, true);
    m_xobjects.emplace_back(name, id);
    m_content = std::move(m_pageContent);
    m_pageContent.clear();
    m_inForm = false;
    return name;
}

void PdfWriter::content(const char* operators)
{
    endText();
    m_content.append(operators);
}

void PdfWriter::number(double value)
{
    AppendPdfNumber(m_content, value, kDecimals);
    m_content.append(' ');
}

void PdfWriter::transform(const double matrix[6])
{
    endText();
    for (int i = 0; i < 6; ++i)
        number(matrix[i]);
    m_content.append("cm\n");
}

void PdfWriter::endText()
{
    showColumn();
    if (!m_inText)
        return;
    m_content.append("ET\n");
    m_inText = false;
}

void PdfWriter::glyph(const PlacedGlyph& placed)
{
    Q_ASSERT_X(m_inPage && placed.face, "PdfWriter::glyph", "a glyph of a face, on a page");
    if (placed.missing) {
        // No face has the character: its box's outline, a twentieth of an em wide.
        endText();
        m_content.append("q ");
        for (int i = 0; i < 6; ++i)
            number(placed.matrix[i]);
        m_content.append("cm 0.05 w ");
        for (int i = 0; i < 4; ++i)
            number(placed.box[i]);
        m_content.append("re S Q\n");
        return;
    }
    if (placed.glyph > 0xFFFF)
        return;
    if (!m_column.empty() && !continuesColumn(placed))
        showColumn();
    m_column.push_back(placed);
}

bool PdfWriter::continuesColumn(const PlacedGlyph& placed) const
{
    const PlacedGlyph& first = m_column.front();
    // Turned and sized alike: the engine sets a column's glyphs by one matrix.
    const double* m = first.matrix;
    if (placed.matrix[0] != m[0] || placed.matrix[1] != m[1] || placed.matrix[2] != m[2] || placed.matrix[3] != m[3])
        return false;
    const double determinant = m[0] * m[3] - m[1] * m[2];
    if (std::fabs(determinant) < 1e-9)
        return false;
    // In the glyphs' own space, in ems: across the column from the first glyph, and down it
    // from the last one, by no more than two ems.
    const double acrossX = placed.matrix[4] - m[4];
    const double acrossY = placed.matrix[5] - m[5];
    const double across = (m[3] * acrossX - m[2] * acrossY) / determinant;
    const double downX = placed.matrix[4] - m_column.back().matrix[4];
    const double downY = placed.matrix[5] - m_column.back().matrix[5];
    const double down = (m[0] * downY - m[1] * downX) / determinant;
    return std::round(across * kMatrixScale) == 0 && down < 0 && down > -2;
}

PdfFontSubset* PdfWriter::fontOf(const GlyphFace* face)
{
    if (face != m_lastFace) {
        std::unique_ptr<PdfFontSubset>& font = m_fonts[face];
        if (!font)
            font = std::make_unique<PdfFontSubset>(*face, "F" + QByteArray::number(m_fonts.size()), newObject());
        m_lastFont = font.get();
        m_lastFace = face;
    }
    return m_lastFont;
}

void PdfWriter::beginTextObject()
{
    if (m_inText)
        return;
    m_content.append("BT\n");
    m_inText = true;
    m_textFont = nullptr;
    m_lineMatrixSet = false;
    // The leading is the page's or the painter's from here: not known.
    m_leading = 0;
}

void PdfWriter::showColumn()
{
    if (m_column.size() == 1)
        showGlyph(m_column.front());
    else if (m_column.size() > 1)
        showColumnString(m_column);
    m_column.clear();  // its room kept for the next one
}

void PdfWriter::showColumnString(const std::vector<PlacedGlyph>& column)
{
    // The column in one string of the vertical font, whose pen moves down by each glyph's
    // advance: poppler and mupdf read it as a line. A glyph from another face (a character
    // the chosen one lacks) goes on in that face's vertical font from where the pen stands.
    // Its characters once more as the span's actual text, which is what pdftotext -raw reads
    // a column by.
    beginTextObject();
    const bool hasText = std::any_of(column.begin(), column.end(), [](const PlacedGlyph& g) { return !g.text.isEmpty(); });
    if (hasText) {
        m_content.append("/Span<</ActualText<FEFF");
        for (const PlacedGlyph& g : column)
            for (QChar c : g.text)
                AppendCode(m_content, c.unicode());
        m_content.append(">>>BDC\n");
    }
    const double* m = m_lineMatrix;
    double determinant = 0;
    PdfFontSubset* font = nullptr;  // of the string being written
    qsizetype start = 0;            // where it starts
    bool moved = false;             // an array, once a glyph needed a move of its own
    double pen = 0;                 // down the column from the line's origin, in ems of the text space
    for (size_t i = 0; i < column.size(); ++i) {
        const PlacedGlyph& g = column[i];
        PdfFontSubset* glyphFont = fontOf(g.face);
        if (glyphFont != font) {
            if (font)
                m_content.append(moved ? ">] TJ\n" : "> Tj\n");
            if (m_textFont != glyphFont || !m_textVertical) {
                m_content.append('/' + glyphFont->verticalResourceName() + " 1 Tf\n");
                m_textFont = glyphFont;
                m_textVertical = true;
            }
            if (!font) {
                if (placeTextMatrix(g.matrix))
                    m_content.append("T* ");
                determinant = m[0] * m[3] - m[1] * m[2];
            }
            font = glyphFont;
            start = m_content.size();
            m_content.append('<');
            moved = false;
        }
        if (i > 0) {
            // Each glyph aimed at its own place, so no rounding adds up down the column.
            const double px = g.matrix[4] - m[4];
            const double py = g.matrix[5] - m[5];
            const double down = (m[0] * py - m[1] * px) / determinant;
            const double shift = std::round((pen - down) * kMatrixScale) / 10;  // thousandths, one place
            if (std::fabs(shift) >= kColumnSlack) {
                if (!moved)
                    m_content.insert(start, '[');
                if (m_content.back() != '<')
                    m_content.append("> ");
                else
                    m_content.chop(1);
                AppendPdfNumber(m_content, shift, 1);
                m_content.append(" <");
                pen -= shift / 1000;
                moved = true;
            }
        }
        const PdfFontSubset::ColumnGlyph shown = font->useInColumn(g.glyph, g.text, [this] { return newObject(); });
        AppendCode(m_content, shown.code);
        pen += shown.advance / 1000.0;
    }
    m_content.append(moved ? ">] TJ\n" : "> Tj\n");
    if (hasText)
        m_content.append("EMC\n");
}

void PdfWriter::showGlyph(const PlacedGlyph& placed)
{
    PdfFontSubset* font = fontOf(placed.face);
    font->use(placed.glyph, placed.text);
    beginTextObject();
    if (m_textFont != font || m_textVertical) {
        m_content.append('/' + font->resourceName() + " 1 Tf\n");
        m_textFont = font;
        m_textVertical = false;
    }
    const bool nextLine = placeTextMatrix(placed.matrix);
    m_content.append('<');
    AppendCode(m_content, placed.glyph);
    m_content.append(nextLine ? ">'\n" : "> Tj\n");
}

bool PdfWriter::placeTextMatrix(const double matrix[6])
{
    // A glyph turned and sized as the one before moves from it (Td, in ems of the text space),
    // which says in a third of the bytes what a whole matrix would. Each move aims at the place
    // itself, from where the reader's sum of the moves so far stands, so no rounding adds up.
    double rounded[4];
    for (int i = 0; i < 4; ++i)
        rounded[i] = std::round(matrix[i] * kMatrixScale) / kMatrixScale;
    const double* m = m_lineMatrix;
    const double determinant = m[0] * m[3] - m[1] * m[2];
    if (m_lineMatrixSet && rounded[0] == m[0] && rounded[1] == m[1] && rounded[2] == m[2] && rounded[3] == m[3] &&
        std::fabs(determinant) > 1e-9) {
        const double px = matrix[4] - m[4];
        const double py = matrix[5] - m[5];
        const double dx = std::round((m[3] * px - m[2] * py) / determinant * kMatrixScale) / kMatrixScale;
        const double dy = std::round((m[0] * py - m[1] * px) / determinant * kMatrixScale) / kMatrixScale;
        m_lineMatrix[4] += m[0] * dx + m[2] * dy;
        m_lineMatrix[5] += m[1] * dx + m[3] * dy;
        // Straight down the text space, as the glyphs of a column on their turned line go:
        // the next line at the leading (TL), shown by ', half the bytes of a move each.
        if (dx == 0 && dy < 0) {
            if (-dy != m_leading) {
                number(-dy);
                m_content.append("TL ");
                m_leading = -dy;
            }
            return true;
        }
        number(dx);
        number(dy);
        m_content.append("Td ");
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        number(matrix[i]);
        m_lineMatrix[i] = i < 4 ? rounded[i] : std::round(matrix[i] * kMatrixScale) / kMatrixScale;
    }
    m_content.append("Tm ");
    m_lineMatrixSet = true;
    return false;
}

void PdfWriter::line(double x1, double y1, double x2, double y2, double width)
{
    endText();
    m_content.append("q 0 J ");
    number(width);
    m_content.append("w ");
    number(x1);
    number(y1);
    m_content.append("m ");
    number(x2);
    number(y2);
    m_content.append("l S Q\n");
}

void PdfWriter::picture(const QImage& image)
{
    if (image.isNull())
        return;
    auto found = m_pictureNames.find(image.cacheKey());
    if (found == m_pictureNames.end())
        found = m_pictureNames.emplace(image.cacheKey(), writeImage(image)).first;
    endText();
    m_content.append('/' + found->second + " Do\n");
}

QByteArray PdfWriter::writeImage(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray rgb;
    rgb.reserve(qsizetype(width) * height * 3);
    QByteArray alpha;
    alpha.reserve(qsizetype(width) * height);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            rgb.append(char(qRed(line[x])));
            rgb.append(char(qGreen(line[x])));
            rgb.append(char(qBlue(line[x])));
            alpha.append(char(qAlpha(line[x])));
            opaque = opaque && qAlpha(line[x]) == 255;
        }
    }
    const QByteArray size = " /Width " + QByteArray::number(width) + " /Height " + QByteArray::number(height) +
                            " /BitsPerComponent 8 /Interpolate true";
    QByteArray mask;
    if (!opaque) {
        const int maskId = newObject();
        writeStream(maskId, "<< /Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, alpha, true);
        mask = " /SMask " + QByteArray::number(maskId) + " 0 R";
    }
    const int id = newObject();
    writeStream(id, "<< /Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size + mask, rgb, true);
    const QByteArray name = "Im" + QByteArray::number(id);
    m_xobjects.emplace_back(name, id);
    return name;
}

void PdfWriter::paintForm(const QByteArray& name)
{
    endText();
    m_content.append('/' + name + " Do\n");
}

int PdfWriter::writePageTree()
{
    // The nodes above the lowest ones, a level at a time, until one node holds them all.
    std::vector<PageNode> level = std::move(m_pageNodes);
    m_pageNodes.clear();
    if (level.empty())
        level.push_back({newObject(), {}, 0});
    for (;;) {
        std::vector<PageNode> parents;
        if (level.size() > 1) {
            for (size_t i = 0; i < level.size(); ++i) {
                if (i % kKidsPerNode == 0)
                    parents.push_back({newObject(), {}, 0});
                parents.back().kids.push_back(level[i].id);
                parents.back().count += level[i].count;
            }
        }
        for (size_t i = 0; i < level.size(); ++i) {
            QByteArray node = "<< /Type /Pages";
            if (!parents.empty())
                node += " /Parent " + QByteArray::number(parents[i / kKidsPerNode].id) + " 0 R";
            node += " /Kids [";
            for (int kid : level[i].kids)
                node += QByteArray::number(kid) + " 0 R ";
            node += "] /Count " + QByteArray::number(level[i].count) + " >>";
            packObject(level[i].id, node);
        }
        if (parents.empty())
            return level.front().id;
        level = std::move(parents);
    }
}

std::optional<QString> PdfWriter::finish()
{
    Q_ASSERT_X(!m_inPage, "PdfWriter::finish", "the last page has ended");
    QByteArray fonts;
    for (const auto& [face, font] : m_fonts) {
        std::vector<PdfObject> objects;
        if (const auto reason = font->objects([this] { return newObject(); }, objects))
            return reason;
        for (const PdfObject& object : objects) {
            if (object.stream) {
                writeStream(object.id, object.dictionary, *object.stream, true);
            } else {
                beginObject(object.id);
                write(object.dictionary + "\nendobj\n");
            }
        }
        fonts += " /" + font->resourceName() + ' ' + QByteArray::number(font->fontObject()) + " 0 R";
        if (font->verticalFontObject() != 0)
            fonts += " /" + font->verticalResourceName() + ' ' + QByteArray::number(font->verticalFontObject()) + " 0 R";
    }
    QByteArray xobjects;
    QByteArray pictures;
    for (const auto& [name, id] : m_xobjects) {
        const QByteArray entry = " /" + name + ' ' + QByteArray::number(id) + " 0 R";
        xobjects += entry;
        if (!name.startsWith("Fm"))
            pictures += entry;
    }
    beginObject(m_resourcesId);
    write("<< /Font <<" + fonts + " >> /XObject <<" + xobjects + " >> >>\nendobj\n");
    if (m_formResourcesId != 0) {
        beginObject(m_formResourcesId);
        write("<< /Font <<" + fonts + " >> /XObject <<" + pictures + " >> >>\nendobj\n");
    }

    const int pages = writePageTree();
    const int catalog = newObject();
    packObject(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R >>");
    const int info = newObject();
    packObject(info, "<< /Producer (Quenby) >>");
    writePacked();
    writeCrossReferences(catalog, info);
    if (m_failed)
        return QStringLiteral("The document could not be written.");
    return std::nullopt;
}

void PdfWriter::writeCrossReferences(int catalog, int info)
{
    // A cross-reference stream: a row of three fields an object (1: at an offset; 2: in an
    // object stream, at an index), each row taken from the one above (PNG "up") so the columns
    // that hardly change pack down to little.
    const int id = newObject();
    m_locations[size_t(id - kFirstObject)].offset = m_offset;
    qint64 largest = m_offset;
    for (const Location& location : m_locations)
        largest = std::max(largest, std::max<qint64>(location.offset, location.stream));
    int wide = 1;
    while (wide < 8 && (largest >> (8 * wide)) != 0)
        ++wide;
    const int row = 1 + wide + 2;
    const qsizetype rows = qsizetype(m_locations.size()) + 1;
    QByteArray fields(rows * row, '\0');
    auto put = [&](qsizetype at, quint64 value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i, value >>= 8)
            fields[at + i] = char(value & 0xFF);
    };
    put(row - 2, 0xFFFF, 2);  // object 0, the head of the free list
    for (size_t i = 0; i < m_locations.size(); ++i) {
        const Location& location = m_locations[i];
        Q_ASSERT_X(location.offset >= 0 || location.stream > 0 || m_failed, "PdfWriter::finish",
                   "every object numbered was written");
        const qsizetype at = qsizetype(i + 1) * row;
        if (location.stream > 0) {
            fields[at] = 2;
            put(at + 1, quint64(location.stream), wide);
            put(at + 1 + wide, quint64(location.index), 2);
        } else {
            fields[at] = 1;
            put(at + 1, quint64(std::max<qint64>(location.offset, 0)), wide);
        }
    }
    QByteArray predicted;
    predicted.reserve(rows * (row + 1));
    for (qsizetype r = 0; r < rows; ++r) {
        predicted += char(2);
        for (int c = 0; c < row; ++c)
            predicted += char(fields[r * row + c] - (r > 0 ? fields[(r - 1) * row + c] : 0));
    }
    // The identifier is what the document holds, so the same pages give the same file.
    const QByteArray identifier = m_digest.result().toHex().toUpper();
    const qint64 start = m_offset;
    writeStream(id,
                "<< /Type /XRef /Size " + QByteArray::number(rows) + " /W [1 " + QByteArray::number(wide) +
                    " 2] /Root " + QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) +
                    " 0 R /ID [<" + identifier + "> <" + identifier + ">] /DecodeParms << /Columns " +
                    QByteArray::number(row) + " /Predictor 12 >>",
                predicted, true);
    write("startxref\n" + QByteArray::number(start) + "\n%%EOF\n");
}


}  // namespace quenby
