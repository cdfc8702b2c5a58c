/*
 * Fills each input of the adjustment panel from the document's per-paper offset table and then
 * keeps the two in step. An edited row is written into the document. A document change that
 * touches the offset table rewrites the inputs, and a change of paper moves the panel's marker.
 */
#include "shell/PictureAdjustBinder.h"

#include <QLineEdit>

#include "document/AddressDocument.h"
#include "shell/PictureAdjust.h"

namespace quenby {

namespace {

void showRow(PictureAdjust& panel, const AddressDocument& doc, int column, int row)
{
    // Columns and rows are plain ints on the document side and PictureAdjust::Column on the panel
    // side; the casts rely on both counting columns 0 to 2 in the same order.
    const QString& text = doc.offsetRow(column, row);
    // Only a differing text is written, so an input that already shows the document's value is
    // left as it is, cursor and selection included.
    if (panel.input(PictureAdjust::Column(column), row)->text() != text)
        panel.setRowText(PictureAdjust::Column(column), row, text);
}

}  // namespace

void PictureAdjustBinder::bind(PictureAdjust& panel, AddressDocument& doc)
{
    for (int row = 0; row < PaperCatalogue::kCount; ++row) {
        for (int column = 0; column < 3; ++column)
            showRow(panel, doc, column, row);
    }
    // The connection's context is the document, so it ends when the document goes; the lambda also
    // uses the panel, which must live at least as long.
    QObject::connect(&panel, &PictureAdjust::rowChanged, &doc, [&panel, &doc](PictureAdjust::Column column, int row) {
        doc.setOffsetRow(int(column), row, panel.input(column, row)->text());
    });
    // The context is the panel, so this connection ends with the panel, while the lambda reads the
    // document.
    QObject::connect(&doc, &AddressDocument::changed, &panel, [&panel, &doc](AddressDocument::Changes what) {
        // The table is small: a change of it shows every row the document holds.
        if (what & AddressDocument::OffsetRows) {
            for (int row = 0; row < PaperCatalogue::kCount; ++row) {
                for (int column = 0; column < 3; ++column)
                    showRow(panel, doc, column, row);
            }
        }
        // The flags are tested one by one, so a change that carries both OffsetRows and Paper
        // rewrites the rows and also moves the marker.
        if (what & AddressDocument::Paper)
            panel.markRow(doc.paperIndex());
    });
}

}  // namespace quenby
