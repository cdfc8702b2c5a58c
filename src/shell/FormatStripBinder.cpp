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
    list->setCurrentIndex(doc.fontPosition());
}

}  // namespace

void FormatStripBinder::bind(FormatStrip& strip, AddressDocument& doc)
{
    QComboBox* combo1 = strip.Combo1();
    QComboBox* comboP = strip.ComboP();
    QComboBox* comboFont = strip.ComboFont();
    {
        const QSignalBlocker quiet(comboP);
        for (const QString& row : PaperCatalogue::rows())
            comboP->addItem(row);
        comboP->setCurrentIndex(doc.paperIndex());
    }
    showFaces(comboFont, doc);
    showIndex(combo1, doc.direction());

    QObject::connect(combo1, &QComboBox::currentIndexChanged, &doc, [&doc](int d) {
        if (d >= 0)
            doc.selectDirection(d);
    });
    QObject::connect(&doc, &AddressDocument::directionChanged, combo1, [combo1](int d) { showIndex(combo1, d); });

    QObject::connect(comboP, &QComboBox::currentIndexChanged, &doc, [&doc](int i) {
        if (i >= 0)
            doc.setPaper(i);
    });
    QObject::connect(&doc, &AddressDocument::paperChanged, comboP, [comboP](int i) { showIndex(comboP, i); });

    QObject::connect(comboFont, &QComboBox::currentIndexChanged, &doc, [&doc](int i) {
        if (i >= 0)
            doc.selectFont(i);
    });
    QObject::connect(&doc, &AddressDocument::facesChanged, comboFont, [comboFont, &doc] { showFaces(comboFont, doc); });
    QObject::connect(&doc, &AddressDocument::fontChanged, comboFont,
                     [comboFont, &doc] { showIndex(comboFont, doc.fontPosition()); });

    for (int i = 0; i < 3; ++i) {
        QObject::connect(strip.Option1(i), &QRadioButton::toggled, &doc, [&doc, i](bool checked) {
            if (checked)
                doc.setSizeClass(i);
        });
    }
    QObject::connect(&doc, &AddressDocument::sizeClassChanged, &strip, [&strip, &doc] {
        if (doc.sizeClass() >= 0)
            strip.Option1(doc.sizeClass())->setChecked(true);
    });
    if (doc.sizeClass() >= 0)
        strip.Option1(doc.sizeClass())->setChecked(true);
}

}  // namespace quenby
