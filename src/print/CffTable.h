#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

namespace quenby {

// What the PDF writer takes from a CFF face's own dictionaries: whether its glyphs are keyed
// by CID (its top dictionary names a registry), the dominant width of its vertical stems (StdVW
// of its private dictionary, or of the first font dictionary's of a CID-keyed one), where its
// charset stands and how many glyphs it has.
struct CffFacts {
    bool cidKeyed = false;
    std::optional<double> stdVW;
    qsizetype charsetAt = -1;  // from the table's start
    int glyphCount = 0;
};

// Reads those from a CFF table; a table it cannot follow gives what it read so far.
CffFacts ReadCffFacts(QByteArrayView cff);

// Gives the glyphs of a CID-keyed CFF table, in place, their own numbers as their CIDs: a
// subset's charset keeps the face's CIDs, which Ghostscript looks glyphs up by, where poppler
// takes a CID as the glyph's number. The charset is rewritten in its own format, which never
// takes more bytes for numbers that simply count up, so the table keeps its size. False when the
// table is not one to change.
bool NumberCidsAsGlyphs(QByteArray& cff);

// Runs `change` over the bytes of a table of an OpenType font (`tag`, four characters as one
// big-endian number) and sets the table's checksum anew; the table keeps its size. False when
// the font has no such table or `change` refuses it.
bool ChangeSfntTable(QByteArray& font, quint32 tag, const std::function<bool(QByteArray&)>& change);

}  // namespace quenby
