#include "shell/PictureCom.h"

#include <QEvent>
#include <QLabel>

#include "platform/text/FaceSubstitution.h"
#include "shell/CommandTable.h"
#include "shell/PictureButton.h"
#include "shell/PictureOption.h"
#include "shell/ScreenMm.h"
#include "shell/TitleStrip.h"

namespace quenby {

namespace {

// The buttons stand on the strip where the toolbar stands on the window, with room between the
// batch print and the two steps for the counter's text over the steps.
constexpr double kButtonTopMm = 8;
constexpr double kButtonMm = 15;
constexpr double kButtonLeftMm[PictureCom::kCommands.size()] = {3, 26, 42.5, 62};
// The settings panel fills the room between the strip and the sender block.
constexpr double kSettingsLeftMm = 97;
constexpr double kSettingsHeightMm = 46;

}  // namespace

PictureCom::PictureCom(QWidget* window) : QFrame(window), m_window(window)
{
    const ScreenMm mm(*window);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);

    m_title = new TitleStrip(QStringLiteral("　連続印刷"), this);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_title->setContentsMargins(0, mm.y(1), 0, 0);

    // On the strip, so in front of it.
    for (size_t i = 0; i < kCommands.size(); ++i) {
        PictureButton* button = CommandTable::makeButton(kCommands[i], this);
        button->setGeometry(mm.rect(kButtonLeftMm[i], kButtonTopMm, kButtonMm, kButtonMm));
        m_commands.insert(kCommands[i], button);
    }
    m_counter = new QLabel(this);
    m_counter->setFont(FaceSubstitution::widgetFont(FaceSubstitution::kPGothic, 10));
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setPalette(m_title->palette());
    const double stepsLeft = kButtonLeftMm[1];
    const double stepsRight = kButtonLeftMm[2] + kButtonMm;
    m_counter->setGeometry(mm.rect(stepsLeft - 3, 1.5, stepsRight - stepsLeft + 6, 6));

    fitWindow();
    window->installEventFilter(this);
}

void PictureCom::fitWindow()
{
    // The client area shrinks once the window manager's frame is known.
    setGeometry(m_window->rect());
    m_title->setGeometry(0, 0, width(), ScreenMm(*m_window).y(kStripHeightMm));
}

bool PictureCom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        fitWindow();
    return QFrame::eventFilter(watched, event);
}

void PictureCom::takeColour(QWidget* element)
{
    // A button (a tick box is one) fills its background in the button's colour, not the window's.
    QPalette palette = element->palette();
    palette.setColor(element->backgroundRole(), kBackground);
    element->setPalette(palette);
    element->setAutoFillBackground(true);
}

void PictureCom::holdSettingsPanel(PictureOption& panel) const
{
    const ScreenMm mm(*m_window);
    panel.CommandOption6()->hide();
    panel.LabelVVer1()->hide();
    panel.setFrameShape(QFrame::NoFrame);
    panel.setGeometry(mm.x(kSettingsLeftMm), mm.y(kStripHeightMm), panel.width(), mm.y(kSettingsHeightMm));
    takeColour(&panel);
    panel.show();
}

}  // namespace quenby
