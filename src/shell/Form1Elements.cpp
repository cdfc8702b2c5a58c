// The elements of the main window, where they stand, and which handler each input raises.

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/text/FaceSubstitution.h"
#include "shell/ColourSwatch.h"
#include "shell/CommandTable.h"
#include "shell/Form1.h"
#include "shell/PrintNotice.h"
#include "shell/FormatStrip.h"
#include "shell/PictureAdjust.h"
#include "shell/PictureButton.h"
#include "shell/PictureOption.h"
#include "shell/ScreenMm.h"
#include "shell/SelectAllLineEdit.h"
#include "shell/StampOverlay.h"
#include "shell/TickBox.h"
#include "shell/TitleStrip.h"
#include "shell/Toolbar.h"

namespace quenby {

namespace {

// The address inputs stand right of the preview, from the postal-code search button on.
constexpr double kInputsLeftMm = 104;
// 105 mm is the full width of an address line: starting at 104 mm, it ends at 209 mm, which is
// also where the honorific lists end (185 + 24).
constexpr double kInputsWidthMm = 105;
// Rows below are 6.5 mm apart, so a 6 mm input leaves a 0.5 mm gap before the next one.
constexpr double kInputHeightMm = 6;
// The postal-code input starts at 113 mm: the 8 mm search button at 104 mm ends at 112 mm, leaving
// a 1 mm gap.
constexpr double kCodeLeftMm = 113;

// Makes an input as a child of the parent, placed at the given pixel rectangle and set in the
// input face at 10.5 pt.
SelectAllLineEdit* addressInput(QWidget* parent, const QRect& geometry)
{
    auto* input = new SelectAllLineEdit(parent);
    input->setFont(FaceSubstitution::widgetFont(FaceSubstitution::kInputFace, 10.5));
    input->setGeometry(geometry);
    return input;
}

QComboBox* honorificList(QWidget* parent, const QRect& geometry)
{
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    // Typing a honorific uses it for this address; it does not join the offered list, and what
    // is typed is not completed to an offered one (御 stays 御, not 御中).
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->setFont(FaceSubstitution::widgetFont(FaceSubstitution::kInputFace, 10.5));
    {
        // On an empty list, addItems makes item 0 current and emits the index change. The blocker
        // keeps that from reaching any handler and lasts only until the closing brace.
        const QSignalBlocker quiet(list);
        list->addItems({QStringLiteral("様"), QStringLiteral("御中"), QStringLiteral("殿"), QStringLiteral("宛")});
    }
    list->setGeometry(geometry);
    return list;
}

}  // namespace

// A sibling made later lies in front of one made earlier, so the order of creation here sets the
// stacking: title strip, then shadow, then preview.
void Form1::buildPreview()
{
    const ScreenMm mm(*this);
    m_labelVVer0 = new TitleStrip(QString(), this);
    m_labelVVer0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The title strip spans the window's full width and is 5 mm tall at the top.
    m_labelVVer0->setGeometry(0, 0, width(), mm.y(5));

    // The shadow lies behind the preview, so it is made first.
    m_label4 = new QLabel(this);
    m_label4->setAutoFillBackground(true);
    QPalette shadow = m_label4->palette();
    shadow.setColor(QPalette::Window, QColor(96, 96, 96));
    m_label4->setPalette(shadow);

    m_picture2 = new QLabel(this);
    m_picture2->setAutoFillBackground(true);
    QPalette white = m_picture2->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_picture2->setPalette(white);
    m_picture2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The stamp image and the stamp outline are children of the preview, so they move with it and
    // are clipped to it.
    m_imageNenga = new QLabel(m_picture2);
    m_imageNenga->hide();
    m_shapeKitte = new QWidget(m_picture2);
    m_shapeKitte->setObjectName(QStringLiteral("ShapeKitte"));
    // The object-name selector keeps the style on this widget alone. Without WA_StyledBackground,
    // a plain QWidget would not paint the style sheet's border.
    m_shapeKitte->setStyleSheet(QStringLiteral("#ShapeKitte { border: 1px solid gray; background: transparent; }"));
    m_shapeKitte->setAttribute(Qt::WA_StyledBackground);
    m_stampOverlay = std::make_unique<StampOverlay>(*m_document, *this, m_picture2, m_imageNenga);

    m_labelYoko = new QLabel(QStringLiteral("※給紙方向（縦長で給紙して下さい）"), this);
    m_labelYoko->adjustSize();
    m_labelYoko->hide();
}

void Form1::buildAddressInputs()
{
    const ScreenMm mm(*this);
    // Converts millimetres to a pixel rectangle for one row. For example, row(30) gives left 104,
    // top 30, width 105 and height 6 mm; callers pass left and width for narrower pieces.
    auto row = [&](double top, double left = kInputsLeftMm, double width = kInputsWidthMm) {
        return mm.rect(left, top, width, kInputHeightMm);
    };

    m_inputs.CheckS[0] = new TickBox(QStringLiteral("■宛　先"), this);
    m_inputs.CheckS[0]->setGeometry(row(23.5, kInputsLeftMm, 40));
    PictureButton* postalSearch = CommandTable::makeButton(5, this);
    postalSearch->setGeometry(row(30, kInputsLeftMm, 8));
    m_toolbar->addCommand(5, postalSearch);
    m_inputs.Text1[0] = addressInput(this, row(30, kCodeLeftMm, 30));
    // Text1[1] to Text1[3] take the full width at 36.5, 43 and 49.5 mm (30 + 6.5 × i).
    for (size_t i = 1; i <= 3; ++i)
        m_inputs.Text1[i] = addressInput(this, row(30 + 6.5 * double(i)));
    // The last two address lines are 80 mm wide and end at 184 mm, leaving room for the honorific
    // lists at 185 mm on the same rows.
    m_inputs.Text1[4] = addressInput(this, row(56.5, kInputsLeftMm, 80));
    m_inputs.Text1[5] = addressInput(this, row(63, kInputsLeftMm, 80));
    m_inputs.ComboKeisyou[0] = honorificList(this, row(56.5, 185, 24));
    m_inputs.ComboKeisyou[1] = honorificList(this, row(63, 185, 24));

    m_inputs.CheckS[1] = new TickBox(this);
    m_inputs.CheckS[1]->setGeometry(row(71));
    auto* codeLabel = new QLabel(QStringLiteral("(〒)"), this);
    codeLabel->setGeometry(row(77.5, kInputsLeftMm, 8));
    m_inputs.Text2[0] = addressInput(this, row(77.5, kCodeLeftMm, 30));
    // The sender lines Text2[1] to Text2[5] stand at 84, 90.5, 97, 103.5 and 110 mm below the
    // sender's code row.
    for (size_t i = 1; i <= 5; ++i)
        m_inputs.Text2[i] = addressInput(this, row(77.5 + 6.5 * double(i)));

    // The enclosure stamp is kept with the settings but not offered on this window.
    m_inputs.CheckS[2] = new TickBox(QStringLiteral("スタンプ"), this);
    m_inputs.CheckS[2]->setGeometry(row(118, kInputsLeftMm, 22));
    m_inputs.CheckS[2]->hide();
    m_inputs.ComboStm = new QComboBox(this);
    m_inputs.ComboStm->setEditable(true);
    m_inputs.ComboStm->setInsertPolicy(QComboBox::NoInsert);
    m_inputs.ComboStm->setGeometry(row(118, 127, 50));
    m_inputs.ComboStm->hide();
    m_inputs.LabelStmCo = new ColourSwatch(this);
    m_inputs.LabelStmCo->setGeometry(row(118, 179, 6));
    m_inputs.LabelStmCo->hide();

    // Below the sender, where nothing else stands.
    m_printNotice = new PrintNotice(this);
    // The notice takes 126 to 138 mm, the full input width.
    m_printNotice->setGeometry(mm.rect(kInputsLeftMm, 126, kInputsWidthMm, 12));

    // CheckS[0] and CheckS[1] start ticked and CheckS[2] unticked; the blockers keep these initial
    // states from running handlers.
    for (QCheckBox* box : m_inputs.CheckS) {
        const QSignalBlocker quiet(box);
        box->setChecked(box != m_inputs.CheckS[2]);
    }
    for (QComboBox* list : m_inputs.ComboKeisyou) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(0);
    }

    const auto& t1 = m_inputs.Text1;
    const auto& t2 = m_inputs.Text2;
    const auto& honorific = m_inputs.ComboKeisyou;
    // Maps each input to the widget that Enter moves to: down the address lines, through each
    // honorific after its line, on to the direction list, and from the last sender line back to
    // the first address input.
    m_enterOrder = {
        {t1[0], t1[1]}, {t1[1], t1[2]}, {t1[2], t1[3]}, {t1[3], t1[4]},
        {t1[4], honorific[0]}, {t1[5], honorific[1]}, {honorific[0], t1[5]}, {honorific[1], m_picture1->Combo1()},
        {t2[0], t2[1]}, {t2[1], t2[2]}, {t2[2], t2[3]}, {t2[3], t2[4]}, {t2[4], t2[5]}, {t2[5], t1[0]},
    };
    // An editable list types into its own line edit, which sees the key first.
    for (QComboBox* list : m_inputs.ComboKeisyou)
        m_enterOrder.insert(list->lineEdit(), m_enterOrder.value(list));
    // Every key of the map gets this window as its filter, including the honorific lists' own line
    // edits added just above.
    for (auto it = m_enterOrder.cbegin(); it != m_enterOrder.cend(); ++it)
        it.key()->installEventFilter(this);
}

// Return or Enter on a mapped widget moves the focus to its successor. Any other event, or an
// unmapped widget, goes on to the base filter.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // The keyboard handler has seen the key already (WindowKeyFilter).
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // value() gives a null pointer for an unmapped object, so the key then passes through
            // untouched.
            if (QWidget* next = m_enterOrder.value(watched)) {
                next->setFocus(Qt::TabFocusReason);
                // Returning true consumes the key, so the input itself never sees the Enter.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quenby
