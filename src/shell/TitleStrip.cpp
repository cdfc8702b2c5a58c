/*
 * Styles a label as the title strip: the PGothic face at 12 points, light-green text on a
 * dark-grey background.
 */
#include "shell/TitleStrip.h"

#include "platform/text/FaceSubstitution.h"

namespace quenby {

TitleStrip::TitleStrip(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFont(FaceSubstitution::widgetFont(FaceSubstitution::kPGothic, 12));
    // Without this, the palette's dark Window colour would not be painted behind the text.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::WindowText, QColor(0xC0, 0xFF, 0xC0));
    setPalette(palette);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace quenby
