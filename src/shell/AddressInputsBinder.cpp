/*
 * Binds each widget of AddressInputs to its document field in both directions: widget signals
 * write into the document, and the document's changed signal, filtered by its flags, writes back
 * into the widgets. showText and showEditText touch a widget only when its text differs, so
 * writing back an equal value sets nothing and fires no further signal. bind also shows the
 * document's current values at once. Widget-to-document connections use the document as context,
 * so they end with it.
 */
#include "shell/AddressInputsBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "document/AddressDocument.h"
#include "shell/ColourSwatch.h"
#include "shell/TickBox.h"

namespace quenby {

namespace {

void showText(QLineEdit* input, const QString& text)
{
    if (input->text() != text)
        input->setText(text);
}

void showEditText(QComboBox* list, const QString& text)
{
    if (list->currentText() != text)
        list->setEditText(text);
}

}  // namespace

void AddressInputsBinder::bind(const AddressInputs& w, AddressDocument& doc)
{
    // Index i pairs addressee line i with Text1[i] and sender line i with Text2[i].
    for (int i = 0; i < 6; ++i) {
        QLineEdit* text1 = w.Text1[size_t(i)];
        QLineEdit* text2 = w.Text2[size_t(i)];
        // The document may keep less than was typed (no line breaks): the input then shows what
        // it keeps, even when that is what it held already.
        QObject::connect(text1, &QLineEdit::textChanged, &doc, [&doc, text1, i](const QString& t) {
            doc.setText1(i, t);
            // When the document kept less, setText fires textChanged again with the kept text. The
            // nested call stores it, finds it equal and stops.
            showText(text1, doc.Text1(i));
        });
        QObject::connect(text2, &QLineEdit::textChanged, &doc, [&doc, text2, i](const QString& t) {
            doc.setText2(i, t);
            showText(text2, doc.Text2(i));
        });
        // These set a widget only when it differs from the document, and then the lambdas just
        // connected write the same value back.
        showText(text1, doc.Text1(i));
        showText(text2, doc.Text2(i));
    }

    for (int i = 0; i < 2; ++i) {
        QComboBox* list = w.ComboKeisyou[size_t(i)];
        QObject::connect(list, &QComboBox::editTextChanged, &doc, [&doc, i](const QString& t) { doc.setComboKeisyou(i, t); });
        showEditText(list, doc.ComboKeisyou(i));
    }

    for (int i = 0; i < 3; ++i) {
        QCheckBox* box = w.CheckS[size_t(i)];
        // The tick is read from the box through TickValue rather than from the signal's int
        // argument.
        QObject::connect(box, &QCheckBox::stateChanged, &doc, [&doc, box, i] { doc.setCheckS(i, TickValue(box)); });
        SetTick(box, doc.CheckS(i));
    }

    QObject::connect(w.ComboStm, &QComboBox::editTextChanged, &doc, [&doc](const QString& t) { doc.setComboStm(t); });
    showEditText(w.ComboStm, doc.ComboStm());

    // A click turns black to red and anything else to black.
    QObject::connect(w.LabelStmCo, &ColourSwatch::clicked, &doc, [&doc] { doc.setLabelStmCo(doc.LabelStmCo() == 0 ? 255 : 0); });
    // Sets the swatch's starting colour; later it is updated only through the changed handler
    // below.
    w.LabelStmCo->setColour(doc.LabelStmCo());

    // w is captured by copy, so only the widget pointers are kept and the AddressInputs struct
    // need not outlive bind. Text1[0] is the context, so the connection ends when that input is
    // destroyed.
    QObject::connect(&doc, &AddressDocument::changed, w.Text1[0], [w, &doc](AddressDocument::Changes what) {
        for (int i = 0; i < 6; ++i) {
            // Each flag is tested on its own, so a single notice can refresh any number of inputs.
            if (what & AddressDocument::addresseeLine(i))
                showText(w.Text1[size_t(i)], doc.Text1(i));
            if (what & AddressDocument::senderLine(i))
                showText(w.Text2[size_t(i)], doc.Text2(i));
        }
        for (int i = 0; i < 2; ++i) {
            if (what & AddressDocument::honorific(i))
                showEditText(w.ComboKeisyou[size_t(i)], doc.ComboKeisyou(i));
        }
        for (int i = 0; i < 3; ++i) {
            if (what & AddressDocument::tickBox(i))
                SetTick(w.CheckS[size_t(i)], doc.CheckS(i));
        }
        if (what & AddressDocument::StampText)
            showEditText(w.ComboStm, doc.ComboStm());
        if (what & AddressDocument::StampColour)
            w.LabelStmCo->setColour(doc.LabelStmCo());
    });
}

}  // namespace quenby
