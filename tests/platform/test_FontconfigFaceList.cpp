#include <QFile>
#include <gtest/gtest.h>

#include "platform/FaceSubstitution.h"
#include "platform/FontconfigFaceList.h"

namespace quenby {
namespace {

TEST(FontconfigFaceList, ListsFacesWithVerticalFormsTwice)
{
    const QStringList faces = FontconfigFaceList().faces();
    // The Japanese faces that the setup installs substitute vertical forms; DejaVu has none.
    for (const char* name : {"IPAMincho", "IPAGothic", "IPAPMincho", "IPAPGothic", "Noto Sans CJK JP", "Noto Serif CJK JP"}) {
        const QString face = QString::fromUtf8(name);
        EXPECT_EQ(faces.count(face), 1) << name;
        EXPECT_EQ(faces.count(QLatin1Char('@') + face), 1) << name;
    }
    EXPECT_TRUE(faces.contains(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(faces.contains(QStringLiteral("@DejaVu Sans")));
    // Every "@" name follows its plain name.
    for (qsizetype i = 0; i < faces.size(); ++i) {
        if (faces[i].startsWith(QLatin1Char('@'))) {
            ASSERT_GT(i, 0);
            EXPECT_EQ(faces[i - 1], faces[i].mid(1));
        }
    }
}

TEST(FontconfigFaceList, FileWithoutVerticalFormsOrUnreadableHasNone)
{
    EXPECT_TRUE(FontconfigFaceList::hasVerticalForms("/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", 0));
    const char* dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(QFile::exists(QString::fromUtf8(dejaVu)));
    EXPECT_FALSE(FontconfigFaceList::hasVerticalForms(dejaVu, 0));
    EXPECT_FALSE(FontconfigFaceList::hasVerticalForms("/nonexistent/font.ttf", 0));
}

TEST(FaceSubstitution, WindowsNamesBecomeInstalledLookAlikes)
{
    const QStringList ipa{QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAMincho")};
    const QStringList noto{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Serif CJK JP")};
    const struct {
        QString name;
        const QStringList& installed;
        QString expected;
    } cases[] = {
        {QStringLiteral("ＭＳ ゴシック"), ipa, QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐゴシック"), ipa, QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ 明朝"), ipa, QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ ゴシック"), noto, QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("ＭＳ Ｐゴシック"), noto, QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("ＭＳ 明朝"), noto, QStringLiteral("Noto Serif CJK JP")},
        {QStringLiteral("メイリオ"), ipa, QStringLiteral("メイリオ")},
        {QStringLiteral("ＭＳ 明朝"), QStringList{}, QStringLiteral("ＭＳ 明朝")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FaceSubstitution::substitute(c.name, c.installed), c.expected) << c.name.toStdString();
    // On this machine the inputs' face is IPAMincho, which has vertical forms.
    EXPECT_EQ(FaceSubstitution::substitute(FaceSubstitution::kInputFace), QStringLiteral("IPAMincho"));
}

}  // namespace
}  // namespace quenby
