#include "shell/FormatStrip.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/text/FaceSubstitution.h"
#include "shell/ScreenMm.h"

namespace quenby {

FormatStrip::FormatStrip(QWidget* parent) : QFrame(parent)
{
    const ScreenMm mm(*parent);
    resize(mm.size(105, 14));

    // Lists start without a selection; the start-up of the main window selects, with events.
    m_combo1 = new QComboBox(this);
    {
        const QSignalBlocker quiet(m_combo1);
        m_combo1->addItems({QStringLiteral("縦書き"), QStringLiteral("横書き")});
        m_combo1->setCurrentIndex(-1);
    }
    m_combo1->setGeometry(mm.rect(0, 0, 22, 6));

    // The paper rows line up in columns only in a fixed-pitch face.
    m_comboP = new QComboBox(this);
    m_comboP->setFont(FaceSubstitution::widgetFont(FaceSubstitution::kGothic, 9));
    m_comboP->setGeometry(mm.rect(24, 0, 81, 6));

    m_comboFont = new QComboBox(this);
    m_comboFont->setGeometry(mm.rect(0, 7, 55, 6));

    const QString captions[3] = {QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")};
    for (int i = 0; i < 3; ++i) {
        m_option1[size_t(i)] = new QRadioButton(captions[i], this);
        m_option1[size_t(i)]->setGeometry(mm.rect(58 + 15 * i, 7, 14, 6));
    }
}

}  // namespace quenby
