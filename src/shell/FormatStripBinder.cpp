/*
 * Fills the format strip's lists from the paper catalogue and the document, then keeps both in
 * step in both directions. A choice in a list or radio button goes to the document, with paper
 * going through the choosePaper callback. The document's changed signal writes its direction,
 * paper, faces, font or size class back into the strip. Fills happen under signal blockers so they
 * never reach the document.
 */
#include "shell/FormatStripBinder.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "base/PaperCatalogue.h"
#include "document/AddressDocument.h"
#include "shell/FormatStrip.h"

namespace quenby {

namespace {

void showIndex(QComboBox* list, int index)
{
    if (list->currentIndex() != index)
        list->setCurrentIndex(index);
}

void showFaces(QComboBox* list, const AddressDocument& doc)
{
    // Filling a list selects nothing; the document's selection follows.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(doc.faces());
    // Selecting the document's font under the blocker sends nothing back to selectFont.
    list->setCurrentIndex(doc.fontPosition());
}

}  // namespace

void FormatStripBinder::bind(FormatStrip& strip, AddressDocument& doc, std::function<void(int)> choosePaper)
{
    QComboBox* combo1 = strip.Combo1();
    QComboBox* comboP = strip.ComboP();
    QComboBox* comboFont = strip.ComboFont();
    {
        const QSignalBlocker quiet(comboP);
        for (const QString& row : PaperCatalogue::rows())
            comboP->addItem(row);
        // Blocked, so selecting the document's paper while binding never reaches choosePaper.
        comboP->setCurrentIndex(doc.paperIndex());
    }
    showFaces(comboFont, doc);
    // Not blocked, but the direction handler is connected only afterwards, so this selection does
    // not reach the document.
    showIndex(combo1, doc.direction());

    QObject::connect(combo1, &QComboBox::currentIndexChanged, &doc, [&doc](int d) {
        // An index of -1 comes from a cleared or unselected list and is ignored.
        if (d >= 0)
            doc.selectDirection(d);
    });

    QObject::connect(comboP, &QComboBox::currentIndexChanged, &doc, [choosePaper = std::move(choosePaper)](int i) {
        if (i >= 0)
            choosePaper(i);
    });

    QObject::connect(comboFont, &QComboBox::currentIndexChanged, &doc, [&doc](int i) {
        if (i >= 0)
            doc.selectFont(i);
    });

    for (int i = 0; i < 3; ++i) {
        QObject::connect(strip.Option1(i), &QRadioButton::toggled, &doc, [&doc, i](bool checked) {
            if (checked)
                doc.setSizeClass(i);
        });
    }
    if (doc.sizeClass() >= 0)
        strip.Option1(doc.sizeClass())->setChecked(true);

    QObject::connect(&doc, &AddressDocument::changed, &strip, [&strip, &doc, combo1, comboP, comboFont](AddressDocument::Changes what) {
        if (what & AddressDocument::Direction)
            showIndex(combo1, doc.direction());
        if (what & AddressDocument::Paper)
            showIndex(comboP, doc.paperIndex());
        // A refill already selects fontPosition, so a Font change is handled on its own only when
        // the faces are not refilled.
        if (what & AddressDocument::Faces)
            showFaces(comboFont, doc);
        else if (what & AddressDocument::Font)
            showIndex(comboFont, doc.fontPosition());
        if ((what & AddressDocument::SizeClass) && doc.sizeClass() >= 0)
            strip.Option1(doc.sizeClass())->setChecked(true);
    });
}

}  // namespace quenby
