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
    QObject::connect(kanji, &QCheckBox::stateChanged, &doc, [&doc, kanji] { doc.setCheckAutoKanjiCancel(TickValue(kanji)); });
    QObject::connect(&doc, &AddressDocument::checkAutoKanjiCancelChanged, kanji,
                     [kanji, &doc] { SetTick(kanji, doc.CheckAutoKanjiCancel()); });
    SetTick(kanji, doc.CheckAutoKanjiCancel());

    QObject::connect(talr, &QCheckBox::toggled, &doc, [&doc](bool ticked) { doc.setCheckTalrPos(ticked); });
    QObject::connect(&doc, &AddressDocument::checkTalrPosChanged, talr, [talr, &doc] {
        if (talr->isChecked() != doc.CheckTalrPos())
            talr->setChecked(doc.CheckTalrPos());
    });
    talr->setChecked(doc.CheckTalrPos());
}

}  // namespace quenby
