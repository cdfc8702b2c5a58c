// Feeds arbitrary bytes to the PDF writer's reader of CFF faces, as a CFF table and as an
// OpenType font holding one: nothing is read or written outside the bytes, and a table given
// its glyphs' numbers as CIDs keeps its size and reads back as keyed by CID.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "print/CffTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const quenby::CffFacts facts = quenby::ReadCffFacts(bytes);
    if (facts.glyphCount < 0)
        std::abort();
    QByteArray table = bytes;
    if (quenby::NumberCidsAsGlyphs(table) && (table.size() != bytes.size() || !quenby::ReadCffFacts(table).cidKeyed))
        std::abort();
    QByteArray font = bytes;
    quenby::ChangeSfntTable(font, 0x43464620 /* "CFF " */, quenby::NumberCidsAsGlyphs);
    if (font.size() != bytes.size())
        std::abort();
    return 0;
}
