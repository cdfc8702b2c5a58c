#include "print/CffTable.h"

#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace quenby {

namespace {

// A dictionary's operand as an offset or a size: a number of any size (or none at all) can stand
// there in a damaged table, and anything that is no place in a table is -1.
qsizetype PlaceOf(double operand)
{
    return std::isfinite(operand) && operand >= 0 && operand < 2147483647.0 ? qsizetype(operand) : -1;
}

// The few entries of a CFF table's dictionaries that the font descriptor and the renumbering
// take, read with every offset checked against the table.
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
                privateSize = PlaceOf(operands[0]);
                privateAt = PlaceOf(operands[1]);
            }
        };
        readDictionary(top->first, top->second, [&](int op, const std::vector<double>& operands) {
            if (op == kRos)
                facts.cidKeyed = true;
            else if (op == kCharset && !operands.empty())
                facts.charsetAt = PlaceOf(operands[0]);
            else if (op == kCharStrings && !operands.empty())
                charStrings = PlaceOf(operands[0]);
            else if (op == kFdArray && !operands.empty())
                fdArray = PlaceOf(operands[0]);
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
                // A stem width is a few hundred units; anything else is damage, and the
                // descriptor then estimates it as for a face without one.
                if (op == kStdVW && !operands.empty() && std::isfinite(operands.back()) && operands.back() > 0
                    && operands.back() < 10000)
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

}  // namespace

CffFacts ReadCffFacts(QByteArrayView cff)
{
    return CffReader(cff).facts();
}

namespace {

// The charset of a CID-keyed table rewritten in its own format; false, with nothing written,
// when it cannot be.
bool RewriteCharset(QByteArray& cff, const CffFacts& facts)
{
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

}  // namespace

bool NumberCidsAsGlyphs(QByteArray& cff)
{
    const CffFacts facts = ReadCffFacts(cff);
    const QByteArray before = cff;
    if (!RewriteCharset(cff, facts))
        return false;
    // Only a damaged table's charset shares its bytes with the table's other parts; rewriting it
    // would change those too, so such a table is left as it was.
    const CffFacts after = ReadCffFacts(cff);
    if (after.cidKeyed != facts.cidKeyed || after.charsetAt != facts.charsetAt || after.glyphCount != facts.glyphCount
        || after.stdVW != facts.stdVW) {
        cff = before;
        return false;
    }
    return true;
}

bool ChangeSfntTable(QByteArray& font, quint32 tag, const std::function<bool(QByteArray&)>& change)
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
        if (!change(table) || table.size() != length)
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

}  // namespace quenby
