#include "platform/text/FaceSubstitution.h"

#include <fontconfig/fontconfig.h>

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

// The name under which the desktop lists an installed family, or nothing when it is not
// installed. A family has several names, and the locale's comes first: under a Japanese locale
// "IPAMincho" is listed as "IPA明朝", by fontconfig's face list and by Qt's font database alike.
QString installedName(const QString& family)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    QString listed;
    FcChar8* candidate = nullptr;
    for (int i = 0; match && !found && FcPatternGetString(match, FC_FAMILY, i, &candidate) == FcResultMatch; ++i) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(candidate));
        if (i == 0)
            listed = name;
        found = name.compare(family, Qt::CaseInsensitive) == 0;
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found ? listed : QString();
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
    for (const QString& face : lookAlikes(windowsName)) {
        if (const QString listed = installedName(face); !listed.isEmpty())
            return listed;
    }
    return windowsName;
}

QFont FaceSubstitution::widgetFont(const QString& windowsName, double pointSize)
{
    QFont font(substitute(windowsName));
    font.setPointSizeF(pointSize);
    return font;
}

}  // namespace quenby
