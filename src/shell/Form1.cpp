#include "shell/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QUrl>

#include "base/PaperCatalogue.h"
#include "companions/CompanionCommands.h"
#include "document/KeyboardHandler.h"
#include "platform/text/FaceList.h"
#include "platform/core/DesktopLauncher.h"
#include "platform/core/Prompter.h"
#include "print/FormPrt.h"
#include "print/PrintCommand.h"
#include "senders/GroupHandOff.h"
#include "senders/SenderLibrary.h"
#include "shell/ColourSwatch.h"
#include "shell/PictureButton.h"
#include "shell/FormatStrip.h"
#include "shell/FormatStripBinder.h"
#include "shell/HoverHighlight.h"
#include "shell/KeyCommandLink.h"
#include "shell/NewYearCardPicture.h"
#include "shell/BatchPanel.h"
#include "shell/PictureAdjust.h"
#include "shell/PictureAdjustBinder.h"
#include "shell/CalibrationDialog.h"
#include "shell/PictureMSG.h"
#include "shell/PictureOption.h"
#include "shell/PictureOptionBinder.h"
#include "shell/PictureCom.h"
#include "shell/PictureS.h"
#include "shell/PreviewPlacement.h"
#include "shell/PrintNotice.h"
#include "shell/ScreenMm.h"
#include "shell/SelectAllLineEdit.h"
#include "shell/SenderPanel.h"
#include "shell/StampOverlay.h"
#include "shell/Toolbar.h"

namespace quenby {

namespace {

// The New Year card's printed face fills the card's preview (100 x 0.7 less 0.5 by 148 x 0.7).
constexpr double kImageNengaWidthMm = 69.5;
constexpr double kImageNengaHeightMm = 103.6;

}  // namespace

Form1::Form1(const Environment& environment, Prompter& prompter, const FaceList& faceList, const TextEngine& engine,
             PrinterService& printer, DesktopLauncher& launcher, KeyCommandChannel* channel, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_environment(environment),
      m_document(std::make_unique<AddressDocument>(engine, prompter)),
      m_faceList(faceList),
      m_engine(engine),
      m_prompter(prompter),
      m_printer(printer),
      m_launcher(launcher)
{
    setWindowTitle(kCaption);
    const ScreenMm mm(*this);
    setFixedSize(mm.size(kOuterWidthMm, kOuterHeightMm));

    buildPreview();
    m_picture1 = new FormatStrip(this);
    m_picture1->move(mm.x(104), mm.y(8));
    buildToolbar();
    buildAddressInputs();
    buildBatchPanel();
    m_pictureOption = new PictureOption(this);
    m_pictureOption->hide();
    m_toolbar->addCommand(6, m_pictureOption->CommandOption6());
    buildSenderPanel();
    m_pictureAdjust = new PictureAdjust(this);
    m_pictureAdjust->hide();
    m_toolbar->addCommand(9, m_pictureAdjust->CommandOption9());
    // Moving over the surfaces around the buttons takes the highlight away.
    const QList<QWidget*> surfaces{this, m_picture1, m_picture2, m_labelVVer0, m_pictureOption,
                                   m_pictureOption->LabelVVer1(), m_pictureAdjust->LabelVVer3()};
    for (QWidget* surface : surfaces)
        m_toolbar->highlight().hideOver(surface);
    m_stampOverlay->watchDrops();
    m_pictureMsg = new PictureMSG(this);
    m_pictureMsg->hide();
    bindDocument();
    installKeyCommands(channel, prompter);
    startUp();
}

Form1::~Form1() = default;

QLineEdit* Form1::Text1(int i) const { return m_inputs.Text1.at(size_t(i)); }
QLineEdit* Form1::Text2(int i) const { return m_inputs.Text2.at(size_t(i)); }
QComboBox* Form1::Combo1() const { return m_picture1->Combo1(); }
QComboBox* Form1::ComboP() const { return m_picture1->ComboP(); }
QComboBox* Form1::ComboFont() const { return m_picture1->ComboFont(); }
QRadioButton* Form1::Option1(int i) const { return m_picture1->Option1(i); }
QCheckBox* Form1::CheckAutoKanjiCancel() const { return m_pictureOption->CheckAutoKanjiCancel(); }
QCheckBox* Form1::CheckTalrPos() const { return m_pictureOption->CheckTalrPos(); }
QLabel* Form1::Image1() const { return m_stampOverlay->Image1(); }
GroupHandOff& Form1::groupHandOff() { return m_batchPanel->groupHandOff(); }
PictureCom* Form1::pictureCom() const { return m_batchPanel->pictureCom(); }
PictureButton* Form1::CommandS(int i) const { return m_senderPanel->CommandS(i); }
PictureS* Form1::pictureS() const { return m_senderPanel->pictureS(); }
PictureButton* Form1::CommandOption(int index) const { return m_toolbar->CommandOption(index); }
int Form1::HighlightIndex() const { return m_toolbar->highlight().HighlightIndex(); }
QWidget* Form1::ShapeCMask(int k) const { return m_toolbar->highlight().ShapeCMask(k); }

double Form1::clientHeightMm() const
{
    return ScreenMm(*this).yMm(height());
}

void Form1::buildToolbar()
{
    m_companions = std::make_unique<CompanionCommands>(m_environment, *m_document, m_launcher, m_prompter);
    m_toolbar = std::make_unique<Toolbar>(*this);
    connect(m_toolbar.get(), &Toolbar::command, this, &Form1::runCommand);
}

void Form1::buildBatchPanel()
{
    BatchPanel::Window window{*this, CheckS(1), m_inputs.Text2, m_picture1, m_picture2,
                              [this]() -> FormPrt& { return printDialog(); }, [this](bool held) { holdPreview(held); },
                              [this](const QString& printer, int sheets) { m_printNotice->showStarted(printer, sheets); }};
    m_batchPanel = std::make_unique<BatchPanel>(std::move(window), *m_document, m_prompter, m_printer, m_engine,
                                                m_environment, *m_companions, *m_toolbar);
}

void Form1::buildSenderPanel()
{
    m_senderPanel = std::make_unique<SenderPanel>(*this, *m_document, m_prompter, m_environment, *m_companions,
                                                  *m_toolbar, SenderPanel::SenderBlock{CheckS(1), Text2(5)});
}

void Form1::takeOverHandOff()
{
    m_endsAtStartUp = !m_batchPanel->takeOverAtStartUp(*m_pictureOption);
}

void Form1::startUp()
{
    // The key-command channel was installed just before, ahead of everything else. The
    // application keeps no display name: Qt would append it to every other window's title.

    const ScreenMm mm(*this);
    m_pictureMsg->move(mm.x(14), mm.y(10));
    m_pictureOption->move(mm.x(97), mm.y(34));

    {
        // Offering texts leaves the stamp text as it is (empty at start-up).
        QComboBox* stamp = m_inputs.ComboStm;
        const QSignalBlocker quiet(stamp);
        const QString text = stamp->currentText();
        stamp->addItems({QStringLiteral("請求書在中"), QStringLiteral("納品書在中"), QStringLiteral("見積書在中"),
                         QStringLiteral("計算書在中"), QStringLiteral("カタログ在中"), QStringLiteral("パンフレット在中")});
        stamp->setCurrentIndex(-1);
        stamp->setEditText(text);
    }

    m_imageNenga->setScaledContents(true);
    m_imageNenga->setGeometry(mm.rect(0, 0, kImageNengaWidthMm, kImageNengaHeightMm));
    m_imageNenga->setPixmap(QPixmap::fromImage(NewYearCardPicture::draw(m_imageNenga->size())));

    m_startUp = DocumentStartUp::run(*m_document, m_environment, m_faceList);
    // A landscape paper restored for vertical writing is refused before the window shows.
    m_document->answerPaperPrompts(m_prompter);
    m_labelVVer0->setText(m_document->versionLabel());
    // The postal-code option is offered only where its marker file says so.
    if (m_document->CheckTalrPos())
        CheckTalrPos()->show();
    if (m_startUp.handOffRequested)
        takeOverHandOff();
}

void Form1::bindDocument()
{
    AddressDocument& doc = *m_document;
    AddressInputsBinder::bind(m_inputs, doc);
    FormatStripBinder::bind(*m_picture1, doc, [this](int paper) { choosePaper(paper); });
    PictureOptionBinder::bind(*m_pictureOption, doc);
    PictureAdjustBinder::bind(*m_pictureAdjust, doc);

    connect(&doc, &AddressDocument::changed, this, &Form1::onDocumentChanged);
    connect(m_pictureOption->CommandAdjust(), &QPushButton::clicked, this, &Form1::openAdjustment);
    connect(m_pictureAdjust, &PictureAdjust::calibrationRequested, this, &Form1::printCalibration);
    connect(m_pictureAdjust, &PictureAdjust::undoCalibrationRequested, this, &Form1::undoCalibration);
}

void Form1::onDocumentChanged(AddressDocument::Changes what)
{
    // The preview is placed for the paper before the stamp and the sheet are drawn on it.
    if (what & AddressDocument::Direction)
        onDirectionChanged(m_document->direction());
    if (what & AddressDocument::PaperValues)
        onPaperValuesChanged();
    if (what & AddressDocument::Stamp)
        m_stampOverlay->show();
    if (what & AddressDocument::SheetPrepared)
        RedrawPreview();
}

void Form1::choosePaper(int paper)
{
    // The selection and what it asks are one edit: the preview is drawn once, with the answer.
    const AddressDocument::Edit edit(*m_document);
    m_document->setPaper(paper);
    m_document->answerPaperPrompts(m_prompter);
}

void Form1::onDirectionChanged(int d)
{
    const bool vertical = d == 0;
    CheckS(1)->setText(vertical ? QStringLiteral("■差出人                 [ 縦書き用 ]")
                                : QStringLiteral("■差出人 [ 横書き用 ]"));
    CheckS(2)->setEnabled(!vertical);
    m_inputs.ComboStm->setEnabled(!vertical);
    m_inputs.LabelStmCo->setEnabled(!vertical);
}

void Form1::onPaperValuesChanged()
{
    const PaperEntry& paper = m_document->paper();
    m_imageNenga->setVisible(paper.isNewYearCard);
    m_shapeKitte->setVisible(!paper.isNewYearCard);
    placePreview();
    m_labelYoko->setVisible(paper.landscape());
}

void Form1::placePreview()
{
    if (m_document->paperIndex() < 0)
        return;
    const ScreenMm mm(*this);
    const auto place = PreviewPlacement::forPaper(m_document->paper(), clientHeightMm(), mm.xMm(CommandOption(5)->x()));
    m_picture2->setGeometry(mm.rect(place.picture2));
    // The shadow has exactly the preview's size in pixels, whatever the rounding of its place.
    m_label4->setGeometry(QRect(QPoint(mm.x(place.label4.left()), mm.y(place.label4.top())), m_picture2->size()));
    m_shapeKitte->setGeometry(mm.rect(place.shapeKitte));
    m_labelYoko->move(m_picture2->x(), mm.y(place.labelYokoTop));
}

void Form1::holdPreview(bool held)
{
    m_previewHeld = held;
    if (!held && m_previewStale) {
        m_previewStale = false;
        RedrawPreview();
    }
}

void Form1::RedrawPreview()
{
    if (m_previewHeld) {
        m_previewStale = true;
        return;
    }
    // A preview not placed yet gets a page of one pixel.
    const QSize pixels = m_picture2->size().isEmpty() ? QSize(1, 1) : m_picture2->size();
    const QImage page = PreviewComposer(m_engine).compose({m_document->addressSheet(), m_document->preparedSheet()}, pixels);
    m_picture2->setPixmap(QPixmap::fromImage(page));
    emit previewRedrawn();
}

void Form1::openAdjustment()
{
    m_pictureAdjust->open(m_pictureOption->geometry(), height(), m_document->paperIndex());
}

bool Form1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_document->DrawingEnabled()) {
        const bool handled = QWidget::event(event);
        fitOuterSize();
        firstActivation();
        return handled;
    }
    return QWidget::event(event);
}

void Form1::firstActivation()
{
    // The New Year card asks its question before the first preview is drawn.
    const AddressDocument::Edit edit(*m_document);
    m_document->enableDrawing();
    m_document->answerPaperPrompts(m_prompter);
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    fitOuterSize();
    centreOnScreen(frameGeometry().size());
}

void Form1::centreOnScreen(QSize outer)
{
    if (const QScreen* screen = this->screen()) {
        QRect frame(QPoint(), outer);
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
    QSize client = mm.size(kOuterWidthMm, kOuterHeightMm) - frame;
    // A tall frame would leave too little height for the tallest preview: the window grows by
    // the difference instead.
    client.setHeight(std::max(client.height(), mm.y(PreviewPlacement::clientHeightNeededMm())));
    setFixedSize(client);
    placePreview();
    centreOnScreen(client + frame);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The key-command channel is removed first (a failure is reported and does not stop the
    // closing). Then the settings and the current sender are saved, unless the start-up ended
    // the program before it began.
    removeKeyCommands();
    if (!m_endsAtStartUp)
        m_document->saveAtClosing();
    event->accept();
    // Ending at once: no further event of this program runs, whatever windows are open.
    QCoreApplication::exit(0);
}

}  // namespace quenby
