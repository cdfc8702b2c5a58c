#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/text/TextEngine.h"

struct hb_font_t;

namespace quenby {

// One object of a PDF document as the font writes it: a dictionary, and the stream after it
// when there is one.
struct PdfObject {
    int id = 0;
    QByteArray dictionary;
    std::optional<QByteArray> stream;
};

// A face as a PDF document embeds it: a composite font (Type0) whose character codes are the
// face's own glyph ids, two bytes each, so pages can name glyphs before the document knows all
// it uses. At the end the face is cut down to the glyphs used (HarfBuzz's subsetter: a TrueType
// face's glyphs numbered anew, a CFF face's numbers kept), with their widths and, for a reader of
// the text, the characters each glyph stands for.
class PdfFontSubset {
public:
    PdfFontSubset(const GlyphFace& face, QByteArray resourceName, int fontObject);

    const QByteArray& resourceName() const { return m_resourceName; }
    int fontObject() const { return m_fontObject; }

    // Notes that a page shows the glyph; `text` is what it stands for (kept from the first
    // glyph that says).
    void use(unsigned glyph, const QString& text);

    // A glyph as the vertical font shows it: its code, which is the character it stands for
    // where that is one character of the basic plane no other glyph took, so a column's string
    // repeats the span's actual text before it and costs next to nothing compressed; and how
    // far the pen moves after it, in thousandths of an em (negative: down), as the face's
    // vertical metrics say and the font tells readers.
    struct ColumnGlyph {
        unsigned code = 0;
        int advance = -1000;
    };
    // Notes that a page shows the glyph upright down a column, through the face's vertical
    // font (written vertically, its pen moving down the column), numbered by newObject() at
    // the first such glyph.
    ColumnGlyph useInColumn(unsigned glyph, const QString& text, const std::function<int()>& newObject);
    QByteArray verticalResourceName() const { return m_resourceName + 'V'; }
    int verticalFontObject() const { return m_verticalObject; }  // 0 while no glyph is in a column

    // The font's objects: the font itself under fontObject(), and the others under numbers
    // newObject() gives. Nothing, and why, when the face cannot be read or cut down.
    [[nodiscard]] std::optional<QString> objects(const std::function<int()>& newObject,
                                                 std::vector<PdfObject>& out) const;

private:
    GlyphFace m_face;
    QByteArray m_resourceName;
    int m_fontObject = 0;
    std::vector<bool> m_used;
    std::unordered_map<unsigned, QString> m_text;
    // Once a glyph is set in a column: the vertical font's number, and the face opened for
    // the glyphs' advances down a column.
    int m_verticalObject = 0;
    std::unique_ptr<hb_font_t, void (*)(hb_font_t*)> m_metrics{nullptr, nullptr};
    struct ColumnEntry {
        ColumnGlyph shown;
        QString text;
    };
    std::unordered_map<unsigned, ColumnEntry> m_columnGlyphs;  // by glyph
    std::vector<bool> m_columnCodeTaken;
    unsigned m_nextColumnCode = 0xD800;  // codes of no character: the surrogates, then on
};

}  // namespace quenby
