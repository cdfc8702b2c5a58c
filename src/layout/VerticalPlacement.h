#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "layout/AddressSheet.h"
#include "layout/ColumnGroup.h"
#include "layout/PreparedSheet.h"
#include "platform/text/TextEngine.h"

namespace quenby {

// Where the columns of vertical writing stand on the upright paper, worked out once for the
// preview page and the printer page from the prepared sheet at its fitted sizes.

// The frame of one pass: every symbol the placements read, in millimetres.
struct VerticalFrame {
    double W;   // paper width
    double H;   // paper height
    double T;   // whole-layout vertical offset
    double L;   // whole-layout horizontal offset
    double So;  // sender offset
    double D;   // height within which the addressee is set: H + So - Ss
    const PaperEntry* paper;
    QString face;
    QString verticalFace;
};

VerticalFrame VerticalFrameOf(const LayoutContext& context);
VerticalFrame VerticalFrameOf(const AddressSheet& sheet, double paperWidthMm, double paperHeightMm,
                              const PrintOffsets& offsets);

// The k-th character of a text, counting from 1 and keeping surrogate pairs whole; empty when
// the text is shorter.
QString NthCharacter(const QString& text, int k);

// Columns set in one point size.
struct ColumnSet {
    double sizePt = 0;
    std::vector<Column> columns;
};

// The extent of one line of a split text as a column at a size.
using LineMeasure = std::function<TextExtent(const QString& line, double sizePt)>;

// Whether vertical writing sets the addressee's code in the seven printed boxes: on the postcards
// and the long envelopes no. 4 and no. 3, and also on no. 4 held sideways, which a switch to
// vertical writing keeps. Every other paper takes the code as a column.
bool AddresseeCodeInBoxes(const PaperEntry& paper);

// The characters of the addressee's seven code boxes, box 1 first: the first three as typed, so
// a hyphen after the second digit lands in the third box, the last four from the digits alone.
// A box past the end of the code gets an empty text.
std::array<QString, 7> AddresseeCodeBoxCharacters(const QString& caption);

// The characters of the sender's seven code boxes: the typed code without its postal mark,
// reduced to its digits.
std::array<QString, 7> SenderCodeBoxCharacters(const QString& typedCode);

// Where the address's first column starts on the upright paper, before the whole-layout offsets:
// its top, and its right side as a distance from the paper's left edge.
constexpr double kVerticalAddressTopMm = 25;
constexpr double VerticalAddressRightMm(double paperWidthMm)
{
    return 0.9 * paperWidthMm;
}

// The address lines, the addressee lines 1-3, at the address group's size: line 3 two breadths left of
// line 1, one column per line; lines 1 and 2 in one column when they are together shorter than
// the length D - 50, otherwise line 2 in the next column ending line2EndAboveMm above T + D.
ColumnSet AddressColumns(const VerticalFrame& f, const PreparedSheet& prepared, double line2EndAboveMm,
                         const LineMeasure& measureLine);

// The name whose length is centred in D: the longer one, the second name on a tie.
ReferenceName ReferenceNameOf(const PreparedSheet& prepared);

// The names, the addressee lines 4 and 5, at the names' size: the reference name centred in D, the second
// name's lines in the columns left of the first name, every column ending level with it.
ColumnSet NameColumns(const VerticalFrame& f, const PreparedSheet& prepared, ReferenceName reference,
                      const LineMeasure& measureLine);

// The sender, the sender lines, right to left from X0 = L + shift + 0.33 W, every column ending at
// T + So + H - 15: the postal column at X0 (used where the paper has no code boxes), then the
// address lines, the name lines and the sixth line, each group at its own size.
struct SenderColumns {
    ColumnSet code;
    std::array<ColumnSet, 3> groups;
};
SenderColumns SenderColumnsOf(const VerticalFrame& f, const PreparedSheet& prepared, int shiftMm);

}  // namespace quenby
