/*
 * Ties the settings panel's two option boxes to the document both ways. A user's change goes into
 * the document, and a document change goes back to the boxes. Only changes flagged KanjiNumerals
 * or CodeInLine touch them.
 */
#include "shell/PictureOptionBinder.h"

#include <QCheckBox>

#include "document/AddressDocument.h"
#include "shell/PictureOption.h"
#include "shell/TickBox.h"

namespace quenby {

void PictureOptionBinder::bind(PictureOption& panel, AddressDocument& doc)
{
    QCheckBox* kanji = panel.CheckAutoKanjiCancel();
    QCheckBox* talr = panel.CheckTalrPos();
    // The kanji box is followed through stateChanged and read with TickValue, while the other box
    // uses toggled and its bool.
    QObject::connect(kanji, &QCheckBox::stateChanged, &doc, [&doc, kanji] { doc.setCheckAutoKanjiCancel(TickValue(kanji)); });
    // Connected first, so if setting the initial tick changes the box, the same value is handed
    // back to the document.
    SetTick(kanji, doc.CheckAutoKanjiCancel());

    QObject::connect(talr, &QCheckBox::toggled, &doc, [&doc](bool ticked) { doc.setCheckTalrPos(ticked); });
    talr->setChecked(doc.CheckTalrPos());

    QObject::connect(&doc, &AddressDocument::changed, &panel, [kanji, talr, &doc](AddressDocument::Changes what) {
        if (what & AddressDocument::KanjiNumerals)
            SetTick(kanji, doc.CheckAutoKanjiCancel());
        if ((what & AddressDocument::CodeInLine) && talr->isChecked() != doc.CheckTalrPos())
            talr->setChecked(doc.CheckTalrPos());
    });
}

}  // namespace quenby
