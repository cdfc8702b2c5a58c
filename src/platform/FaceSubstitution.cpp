#include "platform/FaceSubstitution.h"

#include <QFontDatabase>

namespace quenby {

namespace {

QStringList lookAlikes(const QString& windowsName)
{
    // IPA fonts follow the metrics of the MS faces (full-width twice the half-width in the fixed
    // pitch faces); Noto CJK is the fallback that every Debian desktop with Japanese has.
    if (windowsName == FaceSubstitution::kGothic)
        return {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")};
    if (windowsName == FaceSubstitution::kPGothic)
        return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
    if (windowsName == FaceSubstitution::kMincho)
        return {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")};
    return {};
}

}  // namespace

QString FaceSubstitution::substitute(const QString& windowsName, const QStringList& installed)
{
    for (const QString& face : lookAlikes(windowsName)) {
        if (installed.contains(face, Qt::CaseInsensitive))
            return face;
    }
    return windowsName;
}

QString FaceSubstitution::substitute(const QString& windowsName)
{
    return substitute(windowsName, QFontDatabase::families());
}

QFont FaceSubstitution::widgetFont(const QString& windowsName, double pointSize)
{
    QFont font(substitute(windowsName));
    font.setPointSizeF(pointSize);
    return font;
}

}  // namespace quenby
