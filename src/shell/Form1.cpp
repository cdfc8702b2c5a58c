#include "shell/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>

#include "base/Numbers.h"
#include "base/PaperCatalogue.h"
#include "platform/FaceList.h"
#include "platform/FaceSubstitution.h"
#include "platform/Prompter.h"
#include "shell/ColourSwatch.h"
#include "shell/DataFolder.h"
#include "shell/FormatStrip.h"
#include "shell/NewYearCardPicture.h"
#include "shell/PictureAdjust.h"
#include "shell/PictureMSG.h"
#include "shell/PictureOption.h"
#include "shell/PreviewPlacement.h"
#include "shell/ScreenMm.h"
#include "shell/SelectAllLineEdit.h"

namespace quenby {

namespace {

constexpr int kVersionMajor = QUENBY_VERSION_MAJOR;
constexpr int kVersionMinor = QUENBY_VERSION_MINOR;

const QString kLandscapeRefusal = QStringLiteral("縦書き書式で横長用紙へのは印刷できません\r\n縦長で使用して下さい");
const QString kSenderOnFront = QStringLiteral("差出人を表に印刷しますか？");

// The New Year card's printed face fills the card's preview (100 x 0.7 less 0.5 by 148 x 0.7).
constexpr double kImageNengaWidthMm = 69.5;
constexpr double kImageNengaHeightMm = 103.6;

}  // namespace

Form1::Form1(const Environment& environment, Prompter& prompter, const FaceList& faceList,
             const TextEngine& engine, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_environment(environment),
      m_prompter(prompter),
      m_faceList(faceList),
      m_composer(engine),
      m_measuringSlots(&engine)
{
    setWindowTitle(kCaption);
    const ScreenMm mm(*this);
    setFixedSize(mm.size(kOuterWidthMm, kOuterHeightMm));

    buildPreview();
    m_picture1 = new FormatStrip(this);
    m_picture1->move(mm.x(104), mm.y(8));
    buildAddressInputs();
    m_pictureOption = new PictureOption(this);
    m_pictureOption->hide();
    m_pictureAdjust = new PictureAdjust(this);
    m_pictureAdjust->hide();
    m_pictureMsg = new PictureMSG(this);
    m_pictureMsg->hide();
    connectEvents();
    startUp();
}

Form1::~Form1() = default;

bool Form1::isHandOffCommandLine(const QString& commandLine)
{
    return commandLine == QLatin1String("zapp5");
}

QLineEdit* Form1::Text1(int i) const { return m_text1.at(size_t(i)); }
QLineEdit* Form1::Text2(int i) const { return m_text2.at(size_t(i)); }
QComboBox* Form1::Combo1() const { return m_picture1->Combo1(); }
QComboBox* Form1::ComboP() const { return m_picture1->ComboP(); }
QComboBox* Form1::ComboFont() const { return m_picture1->ComboFont(); }
QRadioButton* Form1::Option1(int i) const { return m_picture1->Option1(i); }
QCheckBox* Form1::CheckAutoKanjiCancel() const { return m_pictureOption->CheckAutoKanjiCancel(); }
QCheckBox* Form1::CheckTalrPos() const { return m_pictureOption->CheckTalrPos(); }
QLineEdit* Form1::TextIchi(int i) const { return m_pictureOption->TextIchi(i); }

double Form1::clientHeightMm() const
{
    return ScreenMm(*this).yMm(height());
}

int Form1::paperIndex() const
{
    return ComboP()->currentIndex();
}

void Form1::startUp()
{
    // The key-command channel for the companion programs is installed here, before anything
    // else; it joins in its own class.

    // A data folder that cannot be created is not reported here: the inputs work all the same,
    // and closing says which file it could not save.
    m_dataFolder = DataFolder::determine(m_environment).path;

    QApplication::setApplicationDisplayName(kCaption);

    const ScreenMm mm(*this);
    m_pictureMsg->move(mm.x(14), mm.y(10));
    m_pictureOption->move(mm.x(97), mm.y(34));

    Combo1()->setCurrentIndex(1);

    if (QFile::exists(m_environment.programFolder + QStringLiteral("/CheckTalrPos.txt"))) {
        CheckTalrPos()->setChecked(true);
        CheckTalrPos()->show();
    }

    {
        // Offering texts leaves the stamp text as it is (empty at start-up).
        const QSignalBlocker quiet(m_comboStm);
        const QString text = m_comboStm->currentText();
        m_comboStm->addItems({QStringLiteral("請求書在中"), QStringLiteral("納品書在中"), QStringLiteral("見積書在中"),
                              QStringLiteral("計算書在中"), QStringLiteral("カタログ在中"), QStringLiteral("パンフレット在中")});
        m_comboStm->setCurrentIndex(-1);
        m_comboStm->setEditText(text);
    }

    {
        // Filling a list does not select in it; the selection below does, with its event.
        const QSignalBlocker quiet(ComboP());
        for (const QString& row : PaperCatalogue::rows())
            ComboP()->addItem(row);
        ComboP()->setCurrentIndex(-1);
    }
    ComboP()->setCurrentIndex(PaperCatalogue::kOfficialPostcard);

    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        m_pictureAdjust->TextPt(i)->setText(QStringLiteral("0"));
        m_pictureAdjust->TextPy(i)->setText(QStringLiteral("0"));
        m_pictureAdjust->TextPs(i)->setText(QStringLiteral("0"));
    }

    m_imageNenga->setScaledContents(true);
    m_imageNenga->setGeometry(mm.rect(0, 0, kImageNengaWidthMm, kImageNengaHeightMm));
    m_imageNenga->setPixmap(QPixmap::fromImage(NewYearCardPicture::draw(m_imageNenga->size())));

    for (auto& slot : m_measuringSlots.LabelP1)
        slot.setCaption(QString());
    for (auto& slot : m_measuringSlots.LabelP2)
        slot.setCaption(QString());

    fillFontList();

    m_labelVVer0->setText(QStringLiteral("Ver. %1.%2     ").arg(kVersionMajor).arg(kVersionMinor, 2, 10, QLatin1Char('0')));

    restoreSettings();
    m_suiteRoot = DataFolder::determineSuiteRoot(m_environment);

    m_handOffRequested = isHandOffCommandLine(m_environment.commandLine);
    // The address book's hand-over is taken over here when m_handOffRequested is set.
}

void Form1::fillFontList()
{
    QComboBox* list = ComboFont();
    {
        const QSignalBlocker quiet(list);
        // The list keeps itself sorted, so each name goes in at its place.
        for (const QString& face : m_faceList.faces()) {
            if (!face.startsWith(QLatin1Char('@')))
                continue;
            const QString name = face.mid(1);
            int at = 0;
            while (at < list->count() && QString::compare(list->itemText(at), name, Qt::CaseInsensitive) <= 0)
                ++at;
            list->insertItem(at, name);
        }
        list->setCurrentIndex(-1);
    }
    // When the inputs' face has no vertical form on this system it is not in the list, and the
    // list is left without a selection.
    list->setCurrentIndex(list->findText(Text1(0)->font().family()));
}

void Form1::directionSwitch(int d)
{
    m_image1->hide();
    const bool vertical = d == 0;
    CheckS(1)->setText(vertical ? QStringLiteral("■差出人                 [ 縦書き用 ]")
                                : QStringLiteral("■差出人 [ 横書き用 ]"));
    CheckS(2)->setEnabled(!vertical);
    m_comboStm->setEnabled(!vertical);
    m_labelStmCo->setEnabled(!vertical);
    // The sender typed for the direction left behind goes to its file, once the window runs;
    // then the sender of the new direction comes back.
    if (m_drawingEnabled && m_lastDirection != d)
        writeSenderFile(m_lastDirection);
    readSenderFile(d);
    m_lastDirection = d;
    RedrawPreview();
}

void Form1::paperSelection()
{
    if (paperIndex() < 0)
        return;
    m_image1->hide();
    m_pictureAdjust->markRow(paperIndex());

    if (PaperCatalogue::isLandscapeRow(ComboP()->currentText()) && Combo1()->currentIndex() == 0) {
        m_prompter.ask(kCaption, kLandscapeRefusal, Prompter::Icon::Warning, Prompter::Buttons::Ok);
        const int i = paperIndex();
        // The nested selection runs in full; this one then goes on with the new paper.
        ComboP()->setCurrentIndex(i == 3 ? 2 : i == 5 ? 4 : PaperCatalogue::kOfficialPostcard);
    }

    if (paperIndex() == PaperCatalogue::kNewYearCard) {
        if (m_drawingEnabled) {
            const auto answer = m_prompter.ask(kCaption, kSenderOnFront, Prompter::Icon::Question, Prompter::Buttons::YesNo);
            CheckS(1)->setChecked(answer == Prompter::Answer::Yes);
        }
        m_imageNenga->show();
        m_shapeKitte->hide();
    } else {
        m_imageNenga->hide();
        m_shapeKitte->show();
    }

    const PaperEntry paper = PaperCatalogue::entry(paperIndex());
    m_previewScale = float(paper.previewScale);
    m_paperWidthMm = paper.widthMm;
    m_paperHeightMm = paper.heightMm;
    TextIchi(3)->setText(NumberText(paper.flapMm));

    placePreview();
    Option1(1)->setChecked(true);
    m_labelYoko->setVisible(paper.landscape());
    RedrawPreview();
}

void Form1::placePreview()
{
    if (paperIndex() < 0)
        return;
    const ScreenMm mm(*this);
    const PaperEntry paper = PaperCatalogue::entry(paperIndex());
    const auto place = PreviewPlacement::forPaper(paper, clientHeightMm(), mm.xMm(m_commandOption5->x()));
    m_picture2->setGeometry(mm.rect(place.picture2));
    // The shadow has exactly the preview's size in pixels, whatever the rounding of its place.
    m_label4->setGeometry(QRect(QPoint(mm.x(place.label4.left()), mm.y(place.label4.top())), m_picture2->size()));
    m_shapeKitte->setGeometry(mm.rect(place.shapeKitte));
    m_labelYoko->move(m_picture2->x(), mm.y(place.labelYokoTop));
}

void Form1::onSizeClass(int i)
{
    // "大" is smaller on envelopes, whose longer lines would otherwise outgrow the paper.
    constexpr float kScales[3] = {1.0f, 1.2f, 1.4f};
    m_fontScale = (i == 2 && paperIndex() > PaperCatalogue::kNewYearCard) ? 1.25f : kScales[i];
    RedrawPreview();
}

void Form1::onAddressTextChanged(QLineEdit* input)
{
    // Pasted or handed-over text may hold line breaks, which a one-line address cannot print.
    QString text = input->text();
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char('\r'));
    if (text != input->text())
        input->setText(text);
    RedrawPreview();
}

void Form1::onStampColourClicked()
{
    m_labelStmCo->setColour(m_labelStmCo->colour() == 0 ? 255 : 0);
    RedrawPreview();
}

void Form1::onAdjustRowChanged(int column, int row)
{
    if (row == paperIndex())
        TextIchi(column)->setText(m_pictureAdjust->input(PictureAdjust::Column(column), row)->text());
}

void Form1::copyOffsets()
{
    const int i = paperIndex();
    TextIchi(0)->setText(m_pictureAdjust->TextPt(i)->text());
    TextIchi(1)->setText(m_pictureAdjust->TextPy(i)->text());
    TextIchi(2)->setText(m_pictureAdjust->TextPs(i)->text());
}

void Form1::openAdjustment()
{
    m_pictureAdjust->open(m_pictureOption->geometry(), height(), paperIndex());
}

void Form1::RedrawPreview()
{
    if (!m_drawingEnabled)
        return;
    copyOffsets();
    const QImage page = m_composer.compose(addressSheet(), m_paperWidthMm, m_paperHeightMm, TextIchi(2)->text(),
                                           m_measuringSlots, m_printOffsets, m_picture2->size());
    m_picture2->setPixmap(QPixmap::fromImage(page));
    emit previewRedrawn();
}

AddressSheet Form1::addressSheet() const
{
    AddressSheet sheet;
    for (size_t i = 0; i < 6; ++i) {
        sheet.Text1[i] = m_text1[i]->text();
        sheet.Text2[i] = m_text2[i]->text();
    }
    for (size_t i = 0; i < 2; ++i)
        sheet.ComboKeisyou[i] = m_comboKeisyou[i]->currentText();
    for (size_t i = 0; i < 3; ++i)
        sheet.CheckS[i] = m_checkS[i]->isChecked();
    sheet.Combo1 = Combo1()->currentIndex();
    sheet.ComboP = paperIndex();
    sheet.paperRow = ComboP()->currentText();
    sheet.ComboFont = ComboFont()->currentText();
    sheet.FontScale = m_fontScale;
    sheet.CheckAutoKanjiCancel = CheckAutoKanjiCancel()->isChecked();
    sheet.CheckTalrPos = CheckTalrPos()->isChecked();
    return sheet;
}

bool Form1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_drawingEnabled) {
        const bool handled = QWidget::event(event);
        fitOuterSize();
        firstActivation();
        return handled;
    }
    return QWidget::event(event);
}

void Form1::activateWithoutWindow()
{
    m_drawingEnabled = true;
    RedrawPreview();
}

void Form1::firstActivation()
{
    m_drawingEnabled = true;
    if (paperIndex() == PaperCatalogue::kNewYearCard)
        paperSelection();
    RedrawPreview();
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    fitOuterSize();
    // Open centred on the screen.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Form1::fitOuterSize()
{
    // The fixed size is the outer size, frame included. A Linux window manager adds its frame
    // outside the client area and reports it only once the window is mapped, so the client area
    // shrinks by the frame then, and the preview is centred again in what remains.
    if (m_outerSizeFitted)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    m_outerSizeFitted = true;
    const ScreenMm mm(*this);
    setFixedSize(mm.size(kOuterWidthMm, kOuterHeightMm) - frame);
    placePreview();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The key-command channel is removed first (a failure is reported and does not stop the
    // closing); it joins in its own class. Then the settings and the current sender are saved.
    saveAtClosing();
    event->accept();
    // Ending at once: no further event of this program runs, whatever windows are open.
    QCoreApplication::exit(0);
}

}  // namespace quenby
