#include "print/PdfFontSubset.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <memory>

#include "print/CffTable.h"
#include "print/PdfWriter.h"

namespace quenby {

namespace {

using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;
using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;
using Font = std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)>;
using SubsetInput = std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)>;
using Plan = std::unique_ptr<hb_subset_plan_t, decltype(&hb_subset_plan_destroy)>;

// Two bytes, big-endian, as four hex digits.
void AppendHex16(QByteArray& out, unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    out.append(digits[(value >> 12) & 15]);
    out.append(digits[(value >> 8) & 15]);
    out.append(digits[(value >> 4) & 15]);
    out.append(digits[value & 15]);
}

QByteArray Number(double value)
{
    QByteArray out;
    AppendPdfNumber(out, value, 3);
    return out;
}

// The face's PostScript name, with only the characters a PDF name takes as they are.
QByteArray PostScriptName(hb_face_t* face)
{
    char name[128] = {};
    unsigned size = sizeof name;
    hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
    QByteArray cleaned;
    for (const char* c = name; *c; ++c) {
        if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '-' ||
            *c == '_')
            cleaned.append(*c);
    }
    return cleaned.isEmpty() ? QByteArrayLiteral("Font") : cleaned;
}

// Six capitals that mark the font as a subset, the same for the same glyphs.
QByteArray SubsetTag(const std::vector<bool>& used, const QByteArray& name)
{
    quint32 hash = 2166136261u;
    auto mix = [&hash](quint32 value) { hash = (hash ^ value) * 16777619u; };
    for (size_t g = 0; g < used.size(); ++g)
        if (used[g])
            mix(quint32(g));
    for (char c : name)
        mix(quint32(uchar(c)));
    QByteArray tag;
    for (int i = 0; i < 6; ++i) {
        tag.append(char('A' + hash % 26));
        hash /= 26;
    }
    return tag;
}

// The dominant vertical stem of a face that does not say it, from its weight class as PDF
// writers commonly estimate it: 50 + (weight / 65)^2, 88 for a regular face, 166 for a bold one.
double StemFromWeight(double weightClass)
{
    const double weight = weightClass > 0 ? weightClass : 400;
    return 50 + (weight / 65) * (weight / 65);
}

// How far a reader's pen moves down a column after the glyph, in thousandths of an em
// (negative), from the face's vertical metrics; an em where the face gives nothing usable.
int ColumnAdvance(hb_font_t* font, unsigned glyph)
{
    const unsigned unitsPerEm = hb_face_get_upem(hb_font_get_face(font));
    if (unitsPerEm == 0 || glyph >= hb_face_get_glyph_count(hb_font_get_face(font)))
        return -1000;
    const long advance = std::lround(hb_font_get_glyph_v_advance(font, glyph) * 1000.0 / unitsPerEm);
    return advance < 0 && advance > -10000 ? int(advance) : -1000;
}

// Codes and what each stands for, in the order of the codes.
QByteArray ToUnicodeCMap(const std::vector<std::pair<unsigned, QString>>& text)
{
    QByteArray entries;
    int count = 0;
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto flush = [&] {
        if (count == 0)
            return;
        cmap += QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    for (const auto& [code, characters] : text) {
        if (characters.isEmpty())
            continue;
        entries.append('<');
        AppendHex16(entries, code);
        entries.append("> <");
        // At most 256 bytes a destination: a long cluster keeps its first characters.
        for (QChar c : characters.left(128))
            AppendHex16(entries, c.unicode());
        entries.append(">\n");
        if (++count == 100)
            flush();
    }
    flush();
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

// A CMap from the pages' codes to the CIDs of the font: runs where both go up by one are a range.
// Written vertically (WMode 1) for the vertical font, else horizontally.
QByteArray EncodingCMap(const QByteArray& name, const std::vector<std::pair<unsigned, unsigned>>& cids, bool vertical)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
                      "/CMapName /" + name + " def\n/CMapType 1 def\n/WMode " + (vertical ? "1" : "0") + " def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QByteArray entries;
    int count = 0;
    auto flush = [&] {
        if (count == 0)
            return;
        cmap += QByteArray::number(count) + " begincidrange\n" + entries + "endcidrange\n";
        entries.clear();
        count = 0;
    };
    for (size_t i = 0; i < cids.size();) {
        size_t end = i + 1;
        while (end < cids.size() && cids[end].first == cids[end - 1].first + 1 &&
               cids[end].second == cids[end - 1].second + 1 && (cids[end].first & 0xFF) != 0)
            ++end;
        entries.append('<');
        AppendHex16(entries, cids[i].first);
        entries.append("> <");
        AppendHex16(entries, cids[end - 1].first);
        entries.append("> " + QByteArray::number(cids[i].second) + '\n');
        if (++count == 100)
            flush();
        i = end;
    }
    flush();
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

}  // namespace

PdfFontSubset::PdfFontSubset(const GlyphFace& face, QByteArray resourceName, int fontObject)
    : m_face(face), m_resourceName(std::move(resourceName)), m_fontObject(fontObject)
{
    m_used.assign(1, true);  // the missing glyph, which every face keeps
}

void PdfFontSubset::use(unsigned glyph, const QString& text)
{
    if (glyph >= m_used.size())
        m_used.resize(glyph + 1, false);
    // A glyph seen before keeps the characters it came with: most glyphs of a group's pages are.
    if (m_used[glyph] && (text.isEmpty() || m_text.count(glyph)))
        return;
    m_used[glyph] = true;
    if (!text.isEmpty())
        m_text.try_emplace(glyph, text);
}

PdfFontSubset::ColumnGlyph PdfFontSubset::useInColumn(unsigned glyph, const QString& text,
                                                      const std::function<int()>& newObject)
{
    use(glyph, text);
    const auto found = m_columnGlyphs.find(glyph);
    if (found != m_columnGlyphs.end())
        return found->second.shown;
    if (m_verticalObject == 0) {
        m_verticalObject = newObject();
        // A face that cannot be read gives an em here; the document's end says why.
        Blob blob(hb_blob_create_from_file(m_face.file.constData()), &hb_blob_destroy);
        Face face(hb_face_create(blob.get(), m_face.index), &hb_face_destroy);
        m_metrics = {hb_font_create(face.get()), &hb_font_destroy};
    }
    // As many codes as glyph ids: a free one is always left for a glyph new here.
    if (m_columnCodeTaken.empty())
        m_columnCodeTaken.assign(0x10000, false);
    const bool character = text.size() == 1 && !text[0].isSurrogate();
    unsigned code = character ? text[0].unicode() : 0;
    if (!character || m_columnCodeTaken[code]) {
        // Another glyph for the same character, a cluster's later glyph, a character beyond
        // the basic plane: the next code that stands for no character of the plane.
        while (m_columnCodeTaken[m_nextColumnCode & 0xFFFF])
            ++m_nextColumnCode;
        code = m_nextColumnCode & 0xFFFF;
    }
    m_columnCodeTaken[code] = true;
    const ColumnEntry entry{{code, ColumnAdvance(m_metrics.get(), glyph)}, text};
    return m_columnGlyphs.emplace(glyph, entry).first->second.shown;
}

std::optional<QString> PdfFontSubset::objects(const std::function<int()>& newObject, std::vector<PdfObject>& out) const
{
    const QString fileName = QString::fromLocal8Bit(m_face.file);
    Blob blob(hb_blob_create_from_file_or_fail(m_face.file.constData()), &hb_blob_destroy);
    if (!blob)
        return QStringLiteral("The font file %1 cannot be read.").arg(fileName);
    Face face(hb_face_create(blob.get(), m_face.index), &hb_face_destroy);
    const unsigned unitsPerEm = hb_face_get_upem(face.get());
    if (hb_face_get_glyph_count(face.get()) == 0 || unitsPerEm == 0)
        return QStringLiteral("The font file %1 cannot be read.").arg(fileName);

    Blob glyf(hb_face_reference_table(face.get(), HB_TAG('g', 'l', 'y', 'f')), &hb_blob_destroy);
    const bool trueType = hb_blob_get_length(glyf.get()) > 0;
    Blob cff(hb_face_reference_table(face.get(), HB_TAG('C', 'F', 'F', ' ')), &hb_blob_destroy);
    unsigned cffSize = 0;
    const char* cffData = hb_blob_get_data(cff.get(), &cffSize);
    const CffFacts cffFacts = ReadCffFacts(QByteArrayView(cffData, qsizetype(cffSize)));

    SubsetInput input(hb_subset_input_create_or_fail(), &hb_subset_input_destroy);
    Q_CHECK_PTR(input.get());
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    for (unsigned g = 0; g < m_used.size(); ++g)
        if (m_used[g])
            hb_set_add(glyphs, g);
    // Pages name glyphs by the face's own ids, and the subset keeps only the glyphs used,
    // numbered anew (see the CIDs below). A CFF face keyed by glyph names, whose ids a reader
    // takes as they are, keeps its numbering, empty slots included.
    // A CFF face's shared outline pieces are written into each glyph: poppler's pdftops,
    // which print filters run, takes the pieces of a subset by the wrong numbers and draws
    // broken glyphs. The layout tables have done their work.
    const bool keepIds = !trueType && !cffFacts.cidKeyed;
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_DESUBROUTINIZE |
                                               (keepIds ? HB_SUBSET_FLAGS_RETAIN_GIDS : HB_SUBSET_FLAGS_DEFAULT));
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                         HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('V', 'O', 'R', 'G'),
                         HB_TAG('D', 'S', 'I', 'G')})
        hb_set_add(dropped, tag);
    // The vertical advances stay for a face set in columns: mupdf measures a glyph down a
    // column by them, and without them reads each glyph as a line of its own.
    if (m_verticalObject == 0) {
        hb_set_add(dropped, HB_TAG('v', 'h', 'e', 'a'));
        hb_set_add(dropped, HB_TAG('v', 'm', 't', 'x'));
    }
    Plan plan(hb_subset_plan_create_or_fail(face.get(), input.get()), &hb_subset_plan_destroy);
    if (!plan)
        return QStringLiteral("The font file %1 cannot be embedded.").arg(fileName);
    Face subset(hb_subset_plan_execute_or_fail(plan.get()), &hb_face_destroy);
    if (!subset)
        return QStringLiteral("The font file %1 cannot be embedded.").arg(fileName);
    Blob subsetBlob(hb_face_reference_blob(subset.get()), &hb_blob_destroy);
    unsigned subsetSize = 0;
    const char* subsetData = hb_blob_get_data(subsetBlob.get(), &subsetSize);
    if (subsetSize == 0)
        return QStringLiteral("The font file %1 cannot be embedded.").arg(fileName);
    QByteArray program(subsetData, qsizetype(subsetSize));
    if (!keepIds && !trueType && !ChangeSfntTable(program, HB_TAG('C', 'F', 'F', ' '), NumberCidsAsGlyphs))
        return QStringLiteral("The font file %1 cannot be embedded.").arg(fileName);
    // The CID each used id is shown by, in the order of the ids: the id itself, which a
    // TrueType font maps to its glyph (CIDToGIDMap) and a face that keeps its numbering takes
    // as it is; in a CID-keyed CFF face the glyph's new number, which its charset is made to
    // give as its CID (NumberCidsAsGlyphs), and the codes of the pages, the ids, come to those
    // CIDs through a CMap of the font's own.
    const hb_map_t* newIds = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    const auto newId = [newIds](unsigned g) {
        const hb_codepoint_t id = hb_map_get(newIds, g);
        return id == HB_MAP_VALUE_INVALID ? 0u : unsigned(id);
    };
    const bool cmapToCids = !keepIds && !trueType;
    std::vector<std::pair<unsigned, unsigned>> cids;  // code (the id), CID
    for (unsigned g = 0; g < m_used.size(); ++g)
        if (m_used[g])
            cids.emplace_back(g, cmapToCids ? newId(g) : g);
    QByteArray glyphMap;
    if (trueType) {
        glyphMap = QByteArray(qsizetype(m_used.size()) * 2, '\0');
        for (const auto& [g, cid] : cids) {
            glyphMap[2 * cid] = char(newId(g) >> 8);
            glyphMap[2 * cid + 1] = char(newId(g) & 0xFF);
        }
    }

    const QByteArray baseName = PostScriptName(face.get());
    const QByteArray fontName = SubsetTag(m_used, baseName) + '+' + baseName;
    const double toThousandths = 1000.0 / unitsPerEm;

    Font font(hb_font_create(face.get()), &hb_font_destroy);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(font.get(), &extents);
    // The height of capitals as the face gives it (OS/2), else its ascender.
    hb_position_t capHeight = 0;
    if (!hb_ot_metrics_get_position(font.get(), HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight) || capHeight <= 0)
        capHeight = extents.ascender;
    const double stemV = cffFacts.stdVW ? *cffFacts.stdVW * 1000.0 / unitsPerEm
                                        : StemFromWeight(hb_style_get_value(font.get(), HB_STYLE_TAG_WEIGHT));
    Blob head(hb_face_reference_table(face.get(), HB_TAG('h', 'e', 'a', 'd')), &hb_blob_destroy);
    unsigned headSize = 0;
    const auto* headData = reinterpret_cast<const uchar*>(hb_blob_get_data(head.get(), &headSize));
    auto headShort = [&](unsigned at) {
        return at + 2 <= headSize ? double(qint16(quint16(headData[at] << 8 | headData[at + 1]))) : 0.0;
    };

    const int descendant = newObject();
    const int descriptor = newObject();
    const int file = newObject();
    const int toUnicode = newObject();
    const int cidToGid = trueType ? newObject() : 0;
    const int encoding = cmapToCids ? newObject() : 0;
    const int verticalEncoding = m_verticalObject != 0 ? newObject() : 0;
    const int verticalToUnicode = m_verticalObject != 0 ? newObject() : 0;

    // Widths by CID, a run of consecutive CIDs in one list.
    QByteArray widths = "[";
    for (size_t i = 0; i < cids.size(); ++i) {
        if (i == 0 || cids[i].second != cids[i - 1].second + 1)
            widths += (i == 0 ? "" : "] ") + QByteArray::number(cids[i].second) + " [";
        widths += QByteArray::number(std::lround(hb_font_get_glyph_h_advance(font.get(), cids[i].first) * toThousandths));
        widths += ' ';
    }
    widths += cids.empty() ? "]" : "] ]";
    const QByteArray encodingName = fontName + "-H";
    const QByteArray verticalEncodingName = fontName + "-V";

    // Down a column each glyph hangs from its own origin, where the horizontal font draws it
    // too: a vertical origin at (0, 0) rather than the usual half a width right and 880 up.
    // Every reader and print filter agrees on that one (poppler's pdftops hands the faces on
    // without the vertical origins of W2, and Ghostscript then puts each glyph at (0, 0)).
    // Listed glyph by glyph: Ghostscript misreads the shorter form for a range of CIDs.
    QByteArray verticalMetrics;
    if (m_verticalObject != 0) {
        verticalMetrics = " /W2 [";
        for (size_t i = 0; i < cids.size(); ++i) {
            if (i == 0 || cids[i].second != cids[i - 1].second + 1)
                verticalMetrics += (i == 0 ? "" : "] ") + QByteArray::number(cids[i].second) + " [";
            verticalMetrics += QByteArray::number(ColumnAdvance(font.get(), cids[i].first)) + " 0 0 ";
        }
        verticalMetrics += cids.empty() ? "]" : "] ]";
    }
    const QByteArray descendants = " /DescendantFonts [" + QByteArray::number(descendant) + " 0 R] /ToUnicode ";
    out.push_back({m_fontObject,
                   "<< /Type /Font /Subtype /Type0 /BaseFont /" + fontName + " /Encoding " +
                       (cmapToCids ? QByteArray::number(encoding) + " 0 R" : QByteArray("/Identity-H")) + descendants +
                       QByteArray::number(toUnicode) + " 0 R >>",
                   std::nullopt});
    // The vertical font's codes, and the CIDs and characters they stand for, in code order.
    std::vector<std::pair<unsigned, unsigned>> columnCids;
    std::vector<std::pair<unsigned, QString>> columnText;
    for (const auto& [g, entry] : m_columnGlyphs) {
        columnCids.emplace_back(entry.shown.code, cmapToCids ? newId(g) : g);
        columnText.emplace_back(entry.shown.code, entry.text);
    }
    std::sort(columnCids.begin(), columnCids.end());
    std::sort(columnText.begin(), columnText.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (m_verticalObject != 0)
        out.push_back({m_verticalObject,
                       "<< /Type /Font /Subtype /Type0 /BaseFont /" + fontName + " /Encoding " +
                           QByteArray::number(verticalEncoding) + " 0 R" + descendants +
                           QByteArray::number(verticalToUnicode) + " 0 R >>",
                       std::nullopt});
    out.push_back({descendant,
                   "<< /Type /Font /Subtype /" + QByteArray(trueType ? "CIDFontType2" : "CIDFontType0") + " /BaseFont /" +
                       fontName + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                       QByteArray::number(descriptor) + " 0 R /W " + widths + verticalMetrics +
                       (trueType ? " /CIDToGIDMap " + QByteArray::number(cidToGid) + " 0 R" : QByteArray()) + " >>",
                   std::nullopt});
    out.push_back({descriptor,
                   "<< /Type /FontDescriptor /FontName /" + fontName + " /Flags 4 /FontBBox [" +
                       Number(headShort(36) * toThousandths) + ' ' + Number(headShort(38) * toThousandths) + ' ' +
                       Number(headShort(40) * toThousandths) + ' ' + Number(headShort(42) * toThousandths) +
                       "] /ItalicAngle 0 /Ascent " + Number(extents.ascender * toThousandths) + " /Descent " +
                       Number(extents.descender * toThousandths) + " /CapHeight " +
                       Number(capHeight * toThousandths) + " /StemV " + Number(stemV) + " /" +
                       (trueType ? "FontFile2 " : "FontFile3 ") + QByteArray::number(file) + " 0 R >>",
                   std::nullopt});
    // A TrueType program says its length before compression (Length1).
    out.push_back({file,
                   trueType ? "<< /Length1 " + QByteArray::number(program.size()) : QByteArray("<< /Subtype /OpenType"),
                   program});
    std::vector<std::pair<unsigned, QString>> text;
    for (unsigned g = 0; g < m_used.size(); ++g) {
        const auto found = m_text.find(g);
        if (m_used[g] && found != m_text.end())
            text.emplace_back(g, found->second);
    }
    out.push_back({toUnicode, "<<", ToUnicodeCMap(text)});
    if (verticalToUnicode != 0)
        out.push_back({verticalToUnicode, "<<", ToUnicodeCMap(columnText)});
    if (trueType)
        out.push_back({cidToGid, "<<", glyphMap});
    if (cmapToCids)
        out.push_back({encoding,
                       "<< /Type /CMap /CMapName /" + encodingName +
                           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>",
                       EncodingCMap(encodingName, cids, false)});
    if (verticalEncoding != 0)
        out.push_back({verticalEncoding,
                       "<< /Type /CMap /CMapName /" + verticalEncodingName +
                           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /WMode 1",
                       EncodingCMap(verticalEncodingName, columnCids, true)});
    return std::nullopt;
}

}  // namespace quenby
