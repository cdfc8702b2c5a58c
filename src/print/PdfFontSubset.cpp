#include "print/PdfFontSubset.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <QtGlobal>
#include <charconv>
#include <cmath>
#include <memory>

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

// What a font descriptor takes from a CFF face's own dictionaries: whether its glyphs are
// keyed by CID (its top dictionary names a registry), and the dominant width of its vertical
// stems (StdVW of its private dictionary, or of the first font dictionary's of a CID-keyed one).
struct CffFacts {
    bool cidKeyed = false;
    std::optional<double> stdVW;
    qsizetype charsetAt = -1;  // from the table's start
    int glyphCount = 0;
};

class CffReader {
public:
    explicit CffReader(QByteArrayView data) : m_data(data) {}

    CffFacts facts() const
    {
        CffFacts facts;
        if (m_data.size() < 4 || m_data[0] != 1)
            return facts;
        // The header, then the name INDEX, then the top dictionary INDEX.
        const qsizetype names = uchar(m_data[2]);
        const auto topIndex = indexEnd(names);
        if (!topIndex)
            return facts;
        const auto top = indexItem(*topIndex, 0);
        if (!top)
            return facts;
        // Offsets and sizes, -1 where the dictionary names none.
        qsizetype privateAt = -1;
        qsizetype privateSize = -1;
        qsizetype fdArray = -1;
        qsizetype charStrings = -1;
        const auto takePrivate = [&](int op, const std::vector<double>& operands) {
            if (op == kPrivate && operands.size() >= 2) {
                privateSize = qsizetype(operands[0]);
                privateAt = qsizetype(operands[1]);
            }
        };
        readDictionary(top->first, top->second, [&](int op, const std::vector<double>& operands) {
            if (op == kRos)
                facts.cidKeyed = true;
            else if (op == kCharset && !operands.empty())
                facts.charsetAt = qsizetype(operands[0]);
            else if (op == kCharStrings && !operands.empty())
                charStrings = qsizetype(operands[0]);
            else if (op == kFdArray && !operands.empty())
                fdArray = qsizetype(operands[0]);
            else
                takePrivate(op, operands);
        });
        if (charStrings >= 0)
            facts.glyphCount = int(unsignedAt(charStrings, 2).value_or(0));
        if (facts.cidKeyed && fdArray >= 0) {
            privateAt = -1;
            if (const auto font = indexItem(fdArray, 0))
                readDictionary(font->first, font->second, takePrivate);
        }
        if (privateAt >= 0 && privateSize >= 0 && privateAt <= m_data.size() &&
            privateSize <= m_data.size() - privateAt) {
            readDictionary(privateAt, privateAt + privateSize, [&](int op, const std::vector<double>& operands) {
                if (op == kStdVW && !operands.empty())
                    facts.stdVW = operands.back();
            });
        }
        return facts;
    }

private:
    static constexpr int kStdVW = 11;
    static constexpr int kCharset = 15;
    static constexpr int kCharStrings = 17;
    static constexpr int kPrivate = 18;
    static constexpr int kRos = 1200 + 30;
    static constexpr int kFdArray = 1200 + 36;

    std::optional<quint32> unsignedAt(qsizetype at, int bytes) const
    {
        if (at < 0 || bytes < 1 || bytes > 4 || at > m_data.size() - bytes)
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | uchar(m_data[at + i]);
        return value;
    }

    // Where the INDEX at `at` ends.
    std::optional<qsizetype> indexEnd(qsizetype at) const
    {
        const auto count = unsignedAt(at, 2);
        if (!count)
            return std::nullopt;
        if (*count == 0)
            return at + 2;
        const auto offSize = unsignedAt(at + 2, 1);
        if (!offSize)
            return std::nullopt;
        const auto last = unsignedAt(at + 3 + qsizetype(*count) * qsizetype(*offSize), int(*offSize));
        if (!last)
            return std::nullopt;
        const qsizetype end = at + 2 + qsizetype(*count + 1) * qsizetype(*offSize) + qsizetype(*last);
        return end <= m_data.size() ? std::optional<qsizetype>(end) : std::nullopt;
    }

    // The start and end of item `item` of the INDEX at `at`.
    std::optional<std::pair<qsizetype, qsizetype>> indexItem(qsizetype at, quint32 item) const
    {
        const auto count = unsignedAt(at, 2);
        const auto offSize = unsignedAt(at + 2, 1);
        if (!count || !offSize || item >= *count)
            return std::nullopt;
        const qsizetype offsets = at + 3;
        const auto start = unsignedAt(offsets + qsizetype(item) * qsizetype(*offSize), int(*offSize));
        const auto end = unsignedAt(offsets + qsizetype(item + 1) * qsizetype(*offSize), int(*offSize));
        if (!start || !end || *start < 1 || *end < *start)
            return std::nullopt;
        const qsizetype data = offsets + qsizetype(*count + 1) * qsizetype(*offSize) - 1;
        if (data + qsizetype(*end) > m_data.size())
            return std::nullopt;
        return std::make_pair(data + qsizetype(*start), data + qsizetype(*end));
    }

    // Hands each operator of the dictionary between `at` and `end` to `take` with its operands.
    template <typename Take>
    void readDictionary(qsizetype at, qsizetype end, Take take) const
    {
        std::vector<double> operands;
        while (at < end) {
            const int b0 = uchar(m_data[at]);
            if (b0 <= 21) {
                int op = b0;
                if (b0 == 12) {
                    if (++at >= end)
                        return;
                    op = 1200 + uchar(m_data[at]);
                }
                take(op, operands);
                operands.clear();
                ++at;
            } else if (b0 == 28 || b0 == 29) {
                const int bytes = b0 == 28 ? 2 : 4;
                const auto value = unsignedAt(at + 1, bytes);
                if (!value || at + 1 + bytes > end)
                    return;
                operands.push_back(bytes == 2 ? double(qint16(quint16(*value))) : double(qint32(*value)));
                at += 1 + bytes;
            } else if (b0 == 30) {
                // A real: nibbles of digits, point, exponents and minus, up to the 0xf nibble.
                std::string text;
                bool done = false;
                for (++at; at < end && !done; ++at) {
                    const int pair = uchar(m_data[at]);
                    for (int nibble : {pair >> 4, pair & 15}) {
                        if (done)
                            break;
                        if (nibble <= 9)
                            text += char('0' + nibble);
                        else if (nibble == 10)
                            text += '.';
                        else if (nibble == 11)
                            text += 'E';
                        else if (nibble == 12)
                            text += "E-";
                        else if (nibble == 14)
                            text += '-';
                        else
                            done = nibble == 15;
                    }
                }
                double value = 0;
                std::from_chars(text.data(), text.data() + text.size(), value);
                operands.push_back(value);
            } else if (b0 >= 32 && b0 <= 246) {
                operands.push_back(b0 - 139);
                ++at;
            } else if (b0 >= 247 && b0 <= 254) {
                if (at + 1 >= end)
                    return;
                const int b1 = uchar(m_data[at + 1]);
                operands.push_back(b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108);
                at += 2;
            } else {
                return;  // reserved: the dictionary is not one this reader knows
            }
            if (operands.size() > 48)
                return;
        }
    }

    QByteArrayView m_data;
};

// Gives the glyphs of a CID-keyed CFF table, in place, their own numbers as their CIDs: a
// subset's charset keeps the face's CIDs, which Ghostscript looks glyphs up by, where poppler
// takes a CID as the glyph's number. The charset is rewritten in its own format, which never
// takes more bytes for numbers that simply count up. False when the table is not one to change.
bool NumberCidsAsGlyphs(QByteArray& cff)
{
    const CffFacts facts = CffReader(cff).facts();
    const qsizetype at = facts.charsetAt;
    const int glyphs = facts.glyphCount;
    if (!facts.cidKeyed || at <= 0 || at >= cff.size() || glyphs < 1)
        return false;
    const auto put16 = [&cff](qsizetype where, unsigned value) {
        cff[where] = char(value >> 8);
        cff[where + 1] = char(value & 0xFF);
    };
    const int format = uchar(cff[at]);
    const int covered = glyphs - 1;  // every glyph but .notdef
    if (covered == 0)
        return true;
    if (format == 0) {
        if (at + 1 + 2 * qsizetype(covered) > cff.size())
            return false;
        for (int g = 1; g <= covered; ++g)
            put16(at + 1 + 2 * (g - 1), unsigned(g));
        return true;
    }
    if (format == 1) {
        // Ranges of at most 256; the charset had at least as many.
        const int ranges = (covered + 255) / 256;
        if (at + 1 + 3 * qsizetype(ranges) > cff.size())
            return false;
        for (int r = 0; r < ranges; ++r) {
            const int first = 1 + r * 256;
            put16(at + 1 + 3 * r, unsigned(first));
            cff[at + 1 + 3 * r + 2] = char(std::min(256, covered - r * 256) - 1);
        }
        return true;
    }
    if (format == 2 && at + 5 <= cff.size()) {
        put16(at + 1, 1);
        put16(at + 3, unsigned(covered - 1));
        return true;
    }
    return false;
}

// Runs `change` over the bytes of a table of an OpenType font and sets the table's checksum anew.
template <typename Change>
bool ChangeTable(QByteArray& font, hb_tag_t tag, Change change)
{
    const auto u32 = [&font](qsizetype at) {
        return quint32(uchar(font[at])) << 24 | quint32(uchar(font[at + 1])) << 16 | quint32(uchar(font[at + 2])) << 8 |
               quint32(uchar(font[at + 3]));
    };
    if (font.size() < 12)
        return false;
    const int tables = uchar(font[4]) << 8 | uchar(font[5]);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > font.size())
            return false;
        if (u32(record) != tag)
            continue;
        const qsizetype offset = u32(record + 8);
        const qsizetype length = u32(record + 12);
        if (offset > font.size() || length > font.size() - offset)
            return false;
        QByteArray table = font.mid(offset, length);
        if (!change(table))
            return false;
        font.replace(offset, length, table);
        quint32 sum = 0;
        for (qsizetype at = 0; at < length; at += 4) {
            quint32 word = 0;
            for (int b = 0; b < 4; ++b)
                word = word << 8 | (at + b < length ? uchar(table[at + b]) : 0);
            sum += word;
        }
        for (int b = 0; b < 4; ++b)
            font[record + 4 + b] = char(sum >> (24 - 8 * b));
        return true;
    }
    return false;
}

// The dominant vertical stem of a face that does not say it, from its weight class as PDF
// writers commonly estimate it: 50 + (weight / 65)^2, 88 for a regular face, 166 for a bold one.
double StemFromWeight(double weightClass)
{
    const double weight = weightClass > 0 ? weightClass : 400;
    return 50 + (weight / 65) * (weight / 65);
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

// A CMap from the pages' codes to the CIDs of the font: runs where both go up by one are a range.
QByteArray EncodingCMap(const QByteArray& name, const std::vector<std::pair<unsigned, unsigned>>& cids)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
                      "/CMapName /" + name + " def\n/CMapType 1 def\n/WMode 0 def\n"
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
    const CffFacts cffFacts = CffReader(QByteArrayView(cffData, qsizetype(cffSize))).facts();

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
                         HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('v', 'h', 'e', 'a'),
                         HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('D', 'S', 'I', 'G')})
        hb_set_add(dropped, tag);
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
    if (!keepIds && !trueType && !ChangeTable(program, HB_TAG('C', 'F', 'F', ' '), NumberCidsAsGlyphs))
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

    out.push_back({m_fontObject,
                   "<< /Type /Font /Subtype /Type0 /BaseFont /" + fontName + " /Encoding " +
                       (cmapToCids ? QByteArray::number(encoding) + " 0 R" : QByteArray("/Identity-H")) +
                       " /DescendantFonts [" +
                       QByteArray::number(descendant) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>",
                   std::nullopt});
    out.push_back({descendant,
                   "<< /Type /Font /Subtype /" + QByteArray(trueType ? "CIDFontType2" : "CIDFontType0") + " /BaseFont /" +
                       fontName + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                       QByteArray::number(descriptor) + " 0 R /W " + widths +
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
    out.push_back({toUnicode, "<<", ToUnicodeCMap(m_text, m_used)});
    if (trueType)
        out.push_back({cidToGid, "<<", glyphMap});
    if (cmapToCids)
        out.push_back({encoding,
                       "<< /Type /CMap /CMapName /" + encodingName +
                           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>",
                       EncodingCMap(encodingName, cids)});
    return std::nullopt;
}

}  // namespace quenby
