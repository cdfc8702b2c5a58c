#include "shell/PrintNotice.h"

namespace quenby {

PrintNotice::PrintNotice(QWidget* parent, std::chrono::milliseconds shownFor) : QLabel(parent)
{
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
