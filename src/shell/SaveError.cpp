/*
 * Builds the message-box text for a failed save, naming the kind of file and its path, with the
 * system's reason on a second line.
 */
#include "shell/SaveError.h"

#include <QDir>

namespace quenby {

QString SaveError::message() const
{
    const QString what = kind == Kind::Settings ? QStringLiteral("設定ファイル") : QStringLiteral("差出人ファイル");
    QString text = QStringLiteral("%1「%2」を保存できませんでした。").arg(what, QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n（%1）").arg(reason);
    return text;
}

}  // namespace quenby
