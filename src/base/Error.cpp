/*
 * Turns an Error into the one text the user sees: a switch on what picks a Japanese sentence, the
 * subject goes into it, and any reason the system gave is added after it. File and folder names
 * pass through QDir::toNativeSeparators first, while printer names go in unchanged.
 */
#include "base/Error.h"

#include <QDir>

namespace quenby {

QString Error::message() const
{
    const QString name = QDir::toNativeSeparators(subject);
    QString text;
    // Every What has a case here; one added to the enum without a case would leave text empty, so
    // only the reason would show.
    switch (what) {
    case What::SaveSettings: text = QStringLiteral("設定ファイル「%1」を保存できませんでした。").arg(name); break;
    case What::SaveSender: text = QStringLiteral("差出人ファイル「%1」を保存できませんでした。").arg(name); break;
    case What::ReadSender: text = QStringLiteral("差出人ファイル「%1」を読み込めませんでした。").arg(name); break;
    case What::CreateDataFolder:
        text = QStringLiteral("データフォルダ「%1」を作成できませんでした。設定と差出人は保存されません。").arg(name);
        break;
    case What::NoDataFolder:
        // No folder is known, so this message has no subject to name.
        text = QStringLiteral("データフォルダの場所がわかりません。設定と差出人は保存されません。");
        break;
    // WriteFile and UnknownFileFormat are one-line messages without a full stop, which fits the
    // colon form used below.
    case What::WriteFile: text = QStringLiteral("\"%1\" を書き込めません").arg(name); break;
    case What::UnknownFileFormat:
        text = QStringLiteral("\"%1\": 拡張子は .png、.pdf、.jsonl のいずれかにして下さい").arg(name);
        break;
    case What::NoPrintSystem:
        // Before any printer is known there is no name to give.
        text = subject.isEmpty() ? QStringLiteral("印刷システムに接続できないため、印刷できませんでした。")
                                 : QStringLiteral("印刷システムに接続できないため、プリンタ「%1」に印刷できませんでした。").arg(subject);
        break;
    case What::NoPrinter:
        // An empty subject means no printer was named, so the message speaks of printers in
        // general.
        text = subject.isEmpty() ? QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません")
                                 : QStringLiteral("プリンタ「%1」が見つかりません。").arg(subject);
        break;
    case What::PrintRefused: text = QStringLiteral("プリンタ「%1」が印刷を受け付けませんでした。").arg(subject); break;
    case What::PrintUnconfirmed:
        text = QStringLiteral("プリンタ「%1」への印刷を印刷システムが受け付けたか確認できませんでした。").arg(subject);
        break;
    case What::NoVersionMarker:
        text = QStringLiteral("住所録のバージョンを示すファイル「%1」がありません。").arg(name);
        break;
    case What::NoHandOverFile: text = QStringLiteral("住所録からの受け渡しファイル「%1」を読み込めません。").arg(name); break;
    case What::NoGroup: text = QStringLiteral("グループのフォルダ「%1」がありません。").arg(name); break;
    case What::EmptyGroup: text = QStringLiteral("このグループには登録がありません（%1）").arg(name); break;
    case What::ReadEntry: text = QStringLiteral("宛先ファイル「%1」を読み込めません。").arg(name); break;
    case What::PrintFailed:
        text = QStringLiteral("プリンタ「%1」への送信が途中で失敗しました。何も印刷されません。").arg(subject);
        break;
    }
    // With no reason, the sentence stands alone.
    if (reason.isEmpty())
        return text;
    // A message box shows the reason on a line of its own; the render's one-line errors put it
    // after a colon.
    if (what == What::WriteFile)
        return text + QStringLiteral(": ") + reason;
    // WriteFile with reason "No space left on device" gives "\"/tmp/a.png\" を書き込めません: No space
    // left on device"; every other case gets CR LF and the reason in full-width parentheses.
    return text + QStringLiteral("\r\n（%1）").arg(reason);
}

}  // namespace quenby
