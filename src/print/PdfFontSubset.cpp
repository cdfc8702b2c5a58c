#include "print/PdfFontSubset.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <QtGlobal>
#include <cmath>
#include <memory>

#include "print/PdfWriter.h"

namespace quenby {

namespace {

using Blob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;
using Face = std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)>;
using Font = std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)>;
using SubsetInput = std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)>;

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

QByteArray ToUnicodeCMap(const std::unordered_map<unsigned, QString>& text, const std::vector<bool>& used)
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
    for (unsigned g = 0; g < used.size(); ++g) {
        const auto found = text.find(g);
        if (!used[g] || found == text.end() || found->second.isEmpty())
            continue;
        entries.append('<');
        AppendHex16(entries, g);
        entries.append("> <");
        // At most 256 bytes a destination: a long cluster keeps its first characters.
        for (QChar c : found->second.left(128))
            AppendHex16(entries, c.unicode());
        entries.append(">\n");
        if (++count == 100)
            flush();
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

    SubsetInput input(hb_subset_input_create_or_fail(), &hb_subset_input_destroy);
    Q_CHECK_PTR(input.get());
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    for (unsigned g = 0; g < m_used.size(); ++g)
        if (m_used[g])
            hb_set_add(glyphs, g);
    // Pages name glyphs by the face's own ids; the layout tables have done their work. A CFF
    // face's shared outline pieces are written into each glyph: poppler's pdftops, which print
    // filters run, takes the pieces of a subset by the wrong numbers and draws broken glyphs.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_DESUBROUTINIZE);
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                         HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('v', 'h', 'e', 'a'),
                         HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('D', 'S', 'I', 'G')})
        hb_set_add(dropped, tag);
    Face subset(hb_subset_or_fail(face.get(), input.get()), &hb_face_destroy);
    if (!subset)
        return QStringLiteral("The font file %1 cannot be embedded.").arg(fileName);
    Blob subsetBlob(hb_face_reference_blob(subset.get()), &hb_blob_destroy);
    unsigned subsetSize = 0;
    const char* subsetData = hb_blob_get_data(subsetBlob.get(), &subsetSize);
    if (subsetSize == 0)
        return QStringLiteral("The font file %1 cannot be embedded.").arg(fileName);

    Blob glyf(hb_face_reference_table(face.get(), HB_TAG('g', 'l', 'y', 'f')), &hb_blob_destroy);
    const bool trueType = hb_blob_get_length(glyf.get()) > 0;
    const QByteArray baseName = PostScriptName(face.get());
    const QByteArray fontName = SubsetTag(m_used, baseName) + '+' + baseName;
    const double toThousandths = 1000.0 / unitsPerEm;

    Font font(hb_font_create(face.get()), &hb_font_destroy);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(font.get(), &extents);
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

    QByteArray widths = "[";
    for (unsigned g = 0; g < m_used.size();) {
        if (!m_used[g]) {
            ++g;
            continue;
        }
        widths += QByteArray::number(g) + " [";
        for (; g < m_used.size() && m_used[g]; ++g) {
            widths += QByteArray::number(std::lround(hb_font_get_glyph_h_advance(font.get(), g) * toThousandths));
            widths += ' ';
        }
        widths += "] ";
    }
    widths += "]";

    out.push_back({m_fontObject,
                   "<< /Type /Font /Subtype /Type0 /BaseFont /" + fontName + " /Encoding /Identity-H /DescendantFonts [" +
                       QByteArray::number(descendant) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>",
                   std::nullopt});
    out.push_back({descendant,
                   "<< /Type /Font /Subtype /" + QByteArray(trueType ? "CIDFontType2" : "CIDFontType0") + " /BaseFont /" +
                       fontName + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                       QByteArray::number(descriptor) + " 0 R /W " + widths +
                       (trueType ? " /CIDToGIDMap /Identity" : "") + " >>",
                   std::nullopt});
    out.push_back({descriptor,
                   "<< /Type /FontDescriptor /FontName /" + fontName + " /Flags 4 /FontBBox [" +
                       Number(headShort(36) * toThousandths) + ' ' + Number(headShort(38) * toThousandths) + ' ' +
                       Number(headShort(40) * toThousandths) + ' ' + Number(headShort(42) * toThousandths) +
                       "] /ItalicAngle 0 /Ascent " + Number(extents.ascender * toThousandths) + " /Descent " +
                       Number(extents.descender * toThousandths) + " /CapHeight " +
                       Number(extents.ascender * toThousandths) + " /StemV 80 /" +
                       (trueType ? "FontFile2 " : "FontFile3 ") + QByteArray::number(file) + " 0 R >>",
                   std::nullopt});
    out.push_back({file, trueType ? QByteArray("<<") : QByteArray("<< /Subtype /OpenType"),
                   QByteArray(subsetData, qsizetype(subsetSize))});
    out.push_back({toUnicode, "<<", ToUnicodeCMap(m_text, m_used)});
    return std::nullopt;
}

}  // namespace quenby
