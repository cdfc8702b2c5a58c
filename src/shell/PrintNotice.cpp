#include "shell/PrintNotice.h"

#include <QColor>
#include <QPalette>

namespace quenby {

PrintNotice::PrintNotice(QWidget* parent, std::chrono::milliseconds shownFor) : QLabel(parent)
{
    // Green, as a print that went well; black would read as one more label of the window.
    QPalette palette = this->palette();
    palette.setColor(foregroundRole(), QColor(0x1a, 0x6e, 0x1a));
    setPalette(palette);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hide();
    m_hide.setSingleShot(true);
    m_hide.setInterval(shownFor);
    connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
}

QString PrintNotice::startedText(const QString& printer, int sheets)
{
    return QStringLiteral("印刷を開始しました（プリンタ「%1」、%2 枚）").arg(printer).arg(sheets);
}

void PrintNotice::showStarted(const QString& printer, int sheets)
{
    setText(startedText(printer, sheets));
    show();
    raise();
    m_hide.start();
}

}  // namespace quenby
