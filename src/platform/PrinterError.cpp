/*
 * Builds the message-box text for a PrinterError: one sentence chosen by its kind, with the
 * printer or file name filled in, and the print system's reason added when there is one.
 */
#include "platform/PrinterError.h"

namespace quenby {

QString PrinterError::message() const
{
    QString text;
    switch (kind) {
    case Kind::NoPrintSystem:
        text = QStringLiteral("印刷システムに接続できないため、プリンタ「%1」に印刷できませんでした。").arg(printer);
        break;
    case Kind::NoPrinter:
        // With no printer name the text says no printer or driver is installed, rather than naming
        // a printer that was not found.
        text = printer.isEmpty() ? QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません")
                                 : QStringLiteral("プリンタ「%1」が見つかりません。").arg(printer);
        break;
    case Kind::Refused:
        text = QStringLiteral("プリンタ「%1」が印刷を受け付けませんでした。").arg(printer);
        break;
    case Kind::Failed:
        text = QStringLiteral("プリンタ「%1」への送信が途中で失敗しました。何も印刷されません。").arg(printer);
        break;
    case Kind::CannotWrite:
        text = QStringLiteral("「%1」を書き込めませんでした。").arg(printer);
        break;
    }
    // The reason goes on its own line, CR LF first, inside full-width parentheses.
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n（%1）").arg(reason);
    return text;
}

}  // namespace quenby
