/*
 * Tests the Japanese face list built from fontconfig, the checks made on each font file, the scan
 * cache that stores those checks, and the mapping of Windows face names to installed ones. The
 * face list holds one plain name for each family that covers Japanese. A family with vertical
 * forms also gets an "@" name, placed right after the plain one. The cache is a text file of
 * tab-separated lines, each keyed by a font file's size, time, path and face index. The tests
 * expect the fonts installed by tools/setup.sh at fixed paths.
 */
#include <QFile>
#include <QTemporaryDir>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "base/RegularFile.h"
#include "base/WholeFile.h"
#include "platform/text/FaceScanCache.h"
#include "platform/text/FaceSubstitution.h"
#include "platform/text/FontconfigFaceList.h"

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
    // DejaVu covers no Japanese at all.
    EXPECT_FALSE(faces.contains(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(faces.contains(QStringLiteral("@DejaVu Sans")));
    // Every "@" name follows its plain name.
    for (qsizetype i = 0; i < faces.size(); ++i) {
        if (faces[i].startsWith(QLatin1Char('@'))) {
            // An "@" name in first place would have no plain name before it, and this check also
            // keeps faces[i - 1] from reading before the start.
            ASSERT_GT(i, 0);
            EXPECT_EQ(faces[i - 1], faces[i].mid(1));
        }
    }
}

TEST(FontconfigFaceList, OffersOnlyJapaneseCuts)
{
    const QStringList faces = FontconfigFaceList().faces();
    ASSERT_FALSE(faces.isEmpty());
    // The Chinese and Korean cuts of Noto CJK cover Japanese characters too, in other shapes;
    // Droid Sans Fallback is a Chinese fallback face.
    for (const char* name : {"Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK HK", "Noto Sans CJK KR",
                             "Noto Serif CJK SC", "Noto Serif CJK TC", "Noto Serif CJK KR", "Droid Sans Fallback"}) {
        EXPECT_FALSE(faces.contains(QString::fromUtf8(name))) << name;
        EXPECT_FALSE(faces.contains(QLatin1Char('@') + QString::fromUtf8(name))) << name;
    }
    EXPECT_EQ(faces.count(QStringLiteral("Noto Sans Mono CJK JP")), 1);
    // Every face offered covers Japanese, as fontconfig sees it.
    for (const QString& face : faces) {
        if (face.startsWith(QLatin1Char('@')))
            continue;
        // Each plain name is queried with lang=ja and its family. A match count above zero means
        // fontconfig counts that family as covering Japanese. A null result is counted as no
        // match.
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.toUtf8().constData()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
        EXPECT_GT(fonts ? fonts->nfont : 0, 0) << face.toStdString();
        FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
}

TEST(FontconfigFaceList, JapaneseFormsOfEachFontFile)
{
    // The index is the face's position in a .ttc collection. The Noto collections hold the JP, KR,
    // SC, TC and HK cuts in the order the comments give, with Mono JP at 5 in the sans file.
    const char* notoSans = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    const char* notoSerif = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc";
    const struct {
        const char* file;
        unsigned index;
        bool japanese;
    } cases[] = {
        {"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", 0, true},
        {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", 0, true},
        {notoSans, 0, true},   // JP
        {notoSans, 1, false},  // KR
        {notoSans, 2, false},  // SC
        {notoSans, 3, false},  // TC
        {notoSans, 4, false},  // HK
        {notoSans, 5, true},   // Mono JP
        {notoSerif, 0, true},  // JP
        {notoSerif, 1, false}, // KR
        {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", 0, false},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, false},
        {"/nonexistent/font.ttf", 0, false},
    };
    for (const auto& c : cases) {
        // The nonexistent path skips the installation check, so it tests that an unreadable file
        // answers false.
        if (QByteArray(c.file) != "/nonexistent/font.ttf") {
            ASSERT_TRUE(QFile::exists(QString::fromUtf8(c.file))) << c.file << " is installed by tools/setup.sh";
        }
        EXPECT_EQ(FontconfigFaceList::hasJapaneseForms(c.file, c.index), c.japanese) << c.file << " " << c.index;
    }
}

TEST(FontconfigFaceList, FileWithoutVerticalFormsOrUnreadableHasNone)
{
    EXPECT_TRUE(FontconfigFaceList::hasVerticalForms("/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", 0));
    const char* dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(QFile::exists(QString::fromUtf8(dejaVu)));
    EXPECT_FALSE(FontconfigFaceList::hasVerticalForms(dejaVu, 0));
    // A file that cannot be opened answers false rather than failing the call.
    EXPECT_FALSE(FontconfigFaceList::hasVerticalForms("/nonexistent/font.ttf", 0));
}

TEST(FaceScanCache, KeepsTheLinesItReadsAndPassesOverTheOthers)
{
    // Fields run size, time, face index, two 0/1 flags that make up Traits, then an absolute path,
    // which may contain spaces.
    const QByteArray good = "100\t5\t0\t1\t1\t/fonts/a.ttf\n"
                            "200\t6\t3\t0\t1\t/fonts/b c.ttc\n";
    // Rejected in turn: a size that is not a number, a negative size, a flag of 2, an index of
    // 70000, a relative path, a missing path, spaces in place of tabs, an extra field, an empty
    // line, and a size that overflows.
    const char* bad[] = {
        "x\t5\t0\t1\t1\t/fonts/x.ttf",      "-1\t5\t0\t1\t1\t/fonts/x.ttf",  "100\t5\t0\t2\t1\t/fonts/x.ttf",
        "100\t5\t70000\t1\t1\t/fonts/x.ttf", "100\t5\t0\t1\t1\tx.ttf",        "100\t5\t0\t1\t1",
        "100 5 0 1 1 /fonts/x.ttf",           "100\t5\t0\t1\t1\t/fonts/x.ttf\tmore", "",
        "99999999999999999999\t5\t0\t1\t1\t/fonts/x.ttf",
    };
    QByteArray bytes = good;
    for (const char* line : bad)
        bytes += QByteArray(line) + '\n';
    const FaceScanCache cache = FaceScanCache::parse(bytes);
    EXPECT_EQ(cache.size(), 2);
    // Only the kept lines come back in bytes(), so rejected lines are dropped when the cache is
    // written again.
    EXPECT_EQ(cache.bytes(), good);
    using Traits = FaceScanCache::Traits;
    // The key is path, face index, size and time; the match below returns Traits{false, true} from
    // the fields "0\t1".
    EXPECT_EQ(cache.find({"/fonts/b c.ttc", 3, 200, 6}), (Traits{false, true}));
    // Another face of the file, another size or another time: not known.
    EXPECT_FALSE(cache.find({"/fonts/b c.ttc", 0, 200, 6}));
    EXPECT_FALSE(cache.find({"/fonts/a.ttf", 0, 101, 5}));
    EXPECT_FALSE(cache.find({"/fonts/a.ttf", 0, 100, 6}));
    // A missing cache file reads as an empty cache, not an error.
    EXPECT_EQ(FaceScanCache::read(QStringLiteral("/nonexistent/faces.txt")).size(), 0);
}

TEST(FontconfigFaceList, TheCacheAnswersForUnchangedFontsAndAChangedOneIsScannedAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("quenby/faces.txt"));
    // The list built with an empty path is the reference that the cached list must match.
    const QStringList scanned = FontconfigFaceList(QString()).faces();
    ASSERT_TRUE(scanned.contains(QStringLiteral("IPAPMincho")));
    const FontconfigFaceList cachedList(path);
    EXPECT_EQ(cachedList.faces(), scanned);
    EXPECT_EQ(cachedList.faces(), scanned);

    // The cache is believed while a font file keeps its size and time, so an entry changed by
    // hand shows that it was read: IPA P Mincho, a family of one file, said to have no Japanese forms.
    const QList<QByteArray> lines = ReadWholeFile(path, FaceScanCache::kMaxFileBytes).bytes.split('\n');
    QByteArray rest, mincho;
    // IPAPMincho's line, found by its file ipamp.ttf, is split from the rest, and empty lines are
    // dropped so the rewrite ends in a single newline.
    for (const QByteArray& line : lines) {
        if (line.endsWith("/ipamp.ttf"))
            mincho = line;
        else if (!line.isEmpty())
            rest += line + '\n';
    }
    QList<QByteArray> fields = mincho.split('\t');
    ASSERT_EQ(fields.size(), 6) << mincho.constData();
    // The fourth field is the Japanese-forms flag. Setting it to 0 while size and time still match
    // makes the family vanish only if the entry is believed.
    fields[3] = "0";
    ASSERT_FALSE(WriteWholeFile(path, rest + fields.join('\t') + '\n'));
    EXPECT_FALSE(cachedList.faces().contains(QStringLiteral("IPAPMincho")));

    // With another time than the file's, the font is scanned again and its entry put right.
    fields[1] = QByteArray::number(fields[1].toLongLong() + 1);
    ASSERT_FALSE(WriteWholeFile(path, rest + fields.join('\t') + '\n'));
    EXPECT_EQ(cachedList.faces(), scanned);
    EXPECT_TRUE(ReadWholeFile(path, FaceScanCache::kMaxFileBytes).bytes.contains(mincho));
}

TEST(FaceSubstitution, WindowsNamesBecomeInstalledLookAlikes)
{
    const QStringList ipa{QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAMincho")};
    const QStringList noto{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Serif CJK JP")};
    const struct {
        QString name;
        // Each case holds a reference to the ipa or noto list, both of which outlive the array.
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
