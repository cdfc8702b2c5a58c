/*
 * Shows and edits the session's look. Each widget change calls redraw, which copies every input
 * back into session.look through takeInputs and renders the picture again. The picture is shown at
 * its size on paper, in screen millimetres. OK hands the last picture to StampSession::finish and
 * sets the exit code that run returns. With KORDO_PRESS_OK set, run queues OK at once and messages
 * go to standard error instead of boxes.
 */
#include "apps/kordo/StampWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "apps/kordo/KordoCommandLine.h"
#include "apps/kordo/StampSession.h"
#include "platform/text/FaceSubstitution.h"
#include "platform/text/TextEngine.h"

namespace quenby {

namespace {

// Windows colours (red + 256 * green + 65536 * blue) of the usual stamp inks.
const struct {
    const char* name;
    quint32 colour;
} kColours[] = {
    {"赤", 0x0000FF}, {"朱", 0x2040E0}, {"青", 0xB04010}, {"緑", 0x308020}, {"黒", 0x000000},
};

// These must stay in the order of StampSettings::Frame, since the combo box index is cast to the
// frame and back.
const char* const kFrames[] = {"なし", "四角", "角丸", "二重"};

}  // namespace

StampWindow::StampWindow(StampSession& session, const TextEngine& engine, const QStringList& faces, QWidget* parent)
    : QDialog(parent), m_session(session), m_engine(engine)
{
    const QByteArray pressOk = qgetenv(KordoCommandLine::kPressOkVariable);
    // An empty value and "0" both leave the window waiting for a person.
    m_pressOk = !pressOk.isEmpty() && pressOk != "0";
    setWindowTitle(kCaption);
    const StampSettings& s = session.look.settings;

    auto* layout = new QVBoxLayout(this);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("LabelNote"));
    const QString& note = session.note();
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    layout->addWidget(m_note);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("PicturePreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(200, 120);
    layout->addWidget(m_preview, 1);
    m_size = new QLabel(this);
    m_size->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_size);

    auto* form = new QFormLayout;
    m_line1 = new QLineEdit(s.text.value(0), this);
    m_line2 = new QLineEdit(s.text.value(1), this);
    form->addRow(QStringLiteral("1行目"), m_line1);
    form->addRow(QStringLiteral("2行目"), m_line2);
    m_direction = new QComboBox(this);
    m_direction->addItems({QStringLiteral("横書き"), QStringLiteral("縦書き")});
    m_direction->setCurrentIndex(s.vertical ? 1 : 0);
    form->addRow(QStringLiteral("方向"), m_direction);
    m_face = new QComboBox(this);
    // The settings keep the face's Windows name; it stays first in the list when it is one.
    if (!faces.contains(s.face))
        m_face->addItem(s.face);
    for (const QString& face : faces) {
        if (!TextEngine::isVerticalFace(face))
            m_face->addItem(face);
    }
    m_face->setCurrentText(s.face);
    form->addRow(QStringLiteral("書体"), m_face);
    m_colour = new QComboBox(this);
    for (const auto& c : kColours)
        m_colour->addItem(QString::fromUtf8(c.name), c.colour);
    // A saved colour that is none of the inks gets an item of its own, so takeInputs reads it back
    // unchanged.
    if (m_colour->findData(s.textColour) < 0)
        m_colour->addItem(QStringLiteral("保存した色"), s.textColour);
    m_colour->setCurrentIndex(m_colour->findData(s.textColour));
    form->addRow(QStringLiteral("色"), m_colour);
    m_frame = new QComboBox(this);
    for (const char* frame : kFrames)
        m_frame->addItem(QString::fromUtf8(frame));
    m_frame->setCurrentIndex(int(s.frame));
    form->addRow(QStringLiteral("枠"), m_frame);
    m_length = new QDoubleSpinBox(this);
    m_length->setRange(StampSettings::kShortest, StampSettings::kLongest);
    m_length->setDecimals(1);
    m_length->setSuffix(QStringLiteral(" mm"));
    // The spin box clamps to its range, so a length outside it is shown, drawn and saved at the
    // nearer end.
    m_length->setValue(session.look.lengthMm);
    form->addRow(QStringLiteral("長さ"), m_length);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &StampWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &StampWindow::reject);
    layout->addWidget(buttons);

    for (QLineEdit* line : {m_line1, m_line2})
        connect(line, &QLineEdit::textChanged, this, &StampWindow::redraw);
    for (QComboBox* box : {m_direction, m_face, m_colour, m_frame})
        connect(box, &QComboBox::currentIndexChanged, this, &StampWindow::redraw);
    connect(m_length, &QDoubleSpinBox::valueChanged, this, &StampWindow::redraw);
    // This first redraw already runs takeInputs, so the look takes the widgets' values before any
    // edit: trimmed text, a clamped length, and a frame colour equal to the text colour.
    redraw();
}

void StampWindow::takeInputs()
{
    StampLook& look = m_session.look;
    StampSettings& s = look.settings;
    // The first line is always kept, even when empty; the second only when it has text once
    // trimmed. An empty first line with "ABC" below it still draws two lines, the first one blank.
    s.text = QStringList{m_line1->text().trimmed()};
    if (!m_line2->text().trimmed().isEmpty())
        s.text.append(m_line2->text().trimmed());
    s.vertical = m_direction->currentIndex() == 1;
    // The substitution is looked up only when the face changes, not on every redraw.
    if (m_face->currentText() != s.face) {
        s.face = m_face->currentText();
        look.drawnFace = FaceSubstitution::substitute(s.face);
    }
    // One ink serves both text and frame; the background colour is never changed here.
    s.textColour = s.frameColour = m_colour->currentData().toUInt();
    s.frame = StampSettings::Frame(m_frame->currentIndex());
    look.lengthMm = s.lengthMm = m_length->value();
}

void StampWindow::redraw()
{
    takeInputs();
    m_picture = m_session.render(m_engine);
    // A null picture means there is nothing to draw, so the preview is cleared and the size line
    // asks for text.
    if (m_picture.isNull()) {
        m_preview->setPixmap(QPixmap());
        m_size->setText(QStringLiteral("文字を入力して下さい"));
        return;
    }
    // At its size on paper, in the screen's millimetres.
    const QSizeF mm = StampPicture::sizeOnPaperMm(m_picture);
    // At 96 dpi this is about 3.78 pixels a millimetre, so a 20 mm stamp shows about 76 pixels
    // long. At least one pixel each way keeps the scaling valid.
    const double pixelsPerMm = logicalDpiX() / 25.4;
    const QSize onScreen(int(std::lround(mm.width() * pixelsPerMm)), int(std::lround(mm.height() * pixelsPerMm)));
    m_preview->setPixmap(
        QPixmap::fromImage(m_picture.scaled(onScreen.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_size->setText(QStringLiteral("横 %1 mm × 縦 %2 mm").arg(mm.width(), 0, 'f', 1).arg(mm.height(), 0, 'f', 1));
}

void StampWindow::tell(const QString& message)
{
    if (m_pressOk) {
        QString line = message;
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        std::fprintf(stderr, "kordo.exe: %s\n", line.toUtf8().constData());
        return;
    }
    QMessageBox::warning(this, kCaption, message);
}

void StampWindow::accept()
{
    // Without a picture, OK only warns and sets exit code 1. The window stays open, except in
    // press-OK mode, where it is closed as rejected so the test ends.
    if (m_picture.isNull()) {
        tell(QStringLiteral("スタンプの文字を入力して下さい"));
        if (m_pressOk)
            done(Rejected);
        m_exitCode = 1;
        return;
    }
    const StampSession::Finished finished = m_session.finish(m_picture);
    for (const QString& message : finished.messages)
        tell(message);
    // The code is 0 only when the picture was written, Quenby handled the command and no message
    // was given. A settings file that was not saved therefore still gives 1.
    m_exitCode = finished.pictureWritten && finished.quenbyTold && finished.messages.isEmpty() ? 0 : 1;
    // A picture that could not be written keeps the window open, so nothing made is lost.
    if (finished.pictureWritten || m_pressOk)
        QDialog::accept();
}

int StampWindow::run()
{
    show();
    if (m_pressOk)
        QTimer::singleShot(0, this, &StampWindow::accept);
    exec();
    return m_exitCode;
}

}  // namespace quenby
