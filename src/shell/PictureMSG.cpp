/*
 * Builds a fixed, boxed note in pale yellow, about 80 x 20 mm as ScreenMm measures it on the
 * parent. It holds a wrapped line of text and a "×" button.
 */
#include "shell/PictureMSG.h"

#include <QLabel>
#include <QPushButton>

#include "shell/ScreenMm.h"

namespace quenby {

PictureMSG::PictureMSG(QWidget* parent) : QFrame(parent)
{
    const ScreenMm mm(*parent);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(palette);
    resize(mm.size(80, 20));

    m_labelIbai = new QLabel(QStringLiteral("※角型２号封筒はサイズが大きいため、口を折ってプリンタにセットして下さい"), this);
    m_labelIbai->setWordWrap(true);
    m_labelIbai->setGeometry(mm.rect(3, 3, 68, 14));
    m_commandMsg = new QPushButton(QStringLiteral("×"), this);
    m_commandMsg->setGeometry(mm.rect(73, 2, 6, 6));
    // The panel is only hidden, not deleted, so the same panel can be shown again.
    connect(m_commandMsg, &QPushButton::clicked, this, &QWidget::hide);
}

}  // namespace quenby
