#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace quenby {

// The window fonts of the program are named by their Windows names ("ＭＳ ゴシック",
// "ＭＳ Ｐゴシック", "ＭＳ 明朝"), which a Linux desktop does not have. Each maps to the first
// installed Japanese face of a short list of look-alikes: fixed pitch for fixed pitch,
// proportional for proportional. Only the widgets use the substitute; any text written to a
// file keeps the Windows name.
class FaceSubstitution {
public:
    static inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
    static inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
    static inline const QString kMincho = QStringLiteral("ＭＳ 明朝");

    // The face of the address inputs. It has vertical forms, so it is also offered in the font
    // list and becomes the list's starting choice.
    static inline const QString& kInputFace = kMincho;

    // The first of the name's look-alikes that is in installed; a name without look-alikes, or
    // whose look-alikes are all missing, stays as it is.
    static QString substitute(const QString& windowsName, const QStringList& installed);
    // The same against the families that Qt's font database knows.
    static QString substitute(const QString& windowsName);
    static QFont widgetFont(const QString& windowsName, double pointSize);
};

}  // namespace quenby
