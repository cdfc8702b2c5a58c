#pragma once

#include <QString>
#include <array>
#include <span>

#include "layout/AddressSheet.h"
#include "layout/MeasuredText.h"

namespace quenby {

// One replacement of a numeral map: every From character becomes To.
struct NumeralPair {
    char16_t from;
    char16_t to;
};

using NumeralMap = std::span<const NumeralPair>;

// Digits become kanji numerals, the dashes between them the long-vowel bar that a vertical face
// sets as a vertical stroke, and a "?" the full-width minus. The order matters: the "?" pair runs
// after the minus pair, so the minus it produces stays.
inline constexpr std::array<NumeralPair, 14> kNumeralPairs{{
    {u'０', u'〇'}, {u'１', u'一'}, {u'２', u'二'}, {u'３', u'三'}, {u'４', u'四'},
    {u'５', u'五'}, {u'６', u'六'}, {u'７', u'七'}, {u'８', u'八'}, {u'９', u'九'},
    {u'－', u'ー'}, {u'―', u'ー'}, {u'‐', u'ー'}, {u'?', u'－'},
}};

// The addressee's address lines take all fourteen pairs; postal codes and the sender take the
// first thirteen.
inline constexpr NumeralMap NumeralMap14{kNumeralPairs};
inline constexpr NumeralMap NumeralMap13{kNumeralPairs.data(), 13};

// With the kanji numerals cancelled the maps start at the dash pairs, so
// digits stay full-width digits.
enum class KanjiNumerals { Automatic, Cancelled };

KanjiNumerals KanjiNumeralsOf(const AddressSheet& sheet);

// The text after every pair of the map, from the start pair on, has replaced its From character.
QString ApplyNumeralMap(const QString& text, NumeralMap map, KanjiNumerals kanji);

// The same face with the glyph forms for vertical writing.
QString VerticalFace(const QString& face);

// Fills the addressee's six lines with column texts in the vertical face: full width,
// kanji numerals in the address lines, honorifics after an ideographic space, and the typed
// line-break marker "\n" turned into CR LF in address line 3 and the second name.
void PrepareAddresseeTexts(const AddressSheet& sheet, std::array<MeasuredText, 6>& lines);

// Fills the sender's six lines: full width, kanji numerals except in the name lines.
void PrepareSenderTexts(const AddressSheet& sheet, std::array<MeasuredText, 6>& lines);

// How far the sender block moves right in the large size class, in mm: the large class leaves
// the narrow long envelopes (papers 2 and 4) less room than the others.
int SenderShiftMm(const AddressSheet& sheet);

}  // namespace quenby
