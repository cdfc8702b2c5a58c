// Shapes random lines of the characters the direct shaper takes, straight with HarfBuzz and
// through Pango's layout, and stops on any difference: the glyphs, their places, the characters
// behind them and the line's length must be the layout's to the last bit. The first byte picks
// the face and the direction; each three bytes after it a character, of the Han, kana or common
// characters, so script runs start and end anywhere in the line.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzFile.h"
#include "platform/text/DirectShaper.h"
#include "platform/text/PangoTextEngine.h"

namespace {

using quenby::DirectShaper;
using quenby::PangoTextEngine;
using quenby::PlacedGlyph;
using quenby::TextEngine;
using quenby::TextMode;

const char* const kFaces[] = {"IPAMincho",        "@IPAMincho",          "IPAPGothic", "@IPAGothic",
                              "Noto Sans CJK JP", "@Noto Serif CJK JP"};

// The characters the shaper takes in either direction, by the script run they fall in.
struct Alphabet {
    std::vector<char32_t> han;
    std::vector<char32_t> kana;
    std::vector<char32_t> common;

    Alphabet()
    {
        for (char32_t ch = 0x20; ch < 0x10000; ++ch) {
            if (DirectShaper::IsPlainLatin(ch)) {
                common.push_back(ch);
                continue;
            }
            if (!DirectShaper::IsPlainJapanese(ch))
                continue;
            if (ch >= 0x3041 && ch <= 0x30FB)
                kana.push_back(ch);
            else if ((ch >= 0x3400 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF))
                han.push_back(ch);
            else
                common.push_back(ch);  // ー ヽ ヾ ヿ, the ideographic space, 々 〆 〇, full-width digits
        }
    }
};

struct Glyph {
    QByteArray file;
    unsigned index;
    unsigned glyph;
    std::vector<double> matrix;
    QString text;
    bool missing;

    bool operator==(const Glyph&) const = default;
};

std::vector<Glyph> Placed(const TextEngine& engine, const QString& face, const QString& text, TextMode mode)
{
    std::vector<Glyph> glyphs;
    engine.placeGlyphs(face, 10.5, text, 12.5, 30.25, mode, [&glyphs](const PlacedGlyph& g) {
        glyphs.push_back({g.face->file, g.face->index, g.glyph, std::vector<double>(g.matrix, g.matrix + 6), g.text,
                          g.missing});
    });
    return glyphs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Alphabet alphabet;
    static const PangoTextEngine direct;
    static const PangoTextEngine layoutOnly(PangoTextEngine::Shaping::LayoutOnly);
    if (size < 4)
        return 0;
    const QString face = QString::fromUtf8(kFaces[data[0] % std::size(kFaces)]);
    const TextMode mode = TextEngine::isVerticalFace(face) ? TextMode::Column
                          : (data[0] & 0x80)                ? TextMode::Turned
                                                            : TextMode::Line;
    std::u32string line;
    for (size_t i = 1; i + 2 < size; i += 3) {
        const unsigned kind = data[i] % 3;
        const std::vector<char32_t>& from = kind == 0 ? alphabet.han : kind == 1 ? alphabet.kana : alphabet.common;
        const unsigned pick = (unsigned(data[i] / 3) << 16) | (unsigned(data[i + 1]) << 8) | data[i + 2];
        line.push_back(from[pick % from.size()]);
    }
    const QString text = QString::fromUcs4(line.data(), qsizetype(line.size()));
    QUENBY_FUZZ_CHECK(direct.measure(face, 10.5, text).width == layoutOnly.measure(face, 10.5, text).width);
    QUENBY_FUZZ_CHECK(Placed(direct, face, text, mode) == Placed(layoutOnly, face, text, mode));
    return 0;
}
