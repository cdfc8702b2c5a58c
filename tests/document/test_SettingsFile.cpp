/*
 * Tests the settings file. Save writes 77 CRLF lines of CP932 text in fixed positions. Restore
 * reads them back into a LoggedDocument, whose calls list records each setter in order and whose
 * values() shows the result. Restore uses two marker lines to tell older files apart, picks the
 * font by name or position, skips a value it refuses and goes on, and stops where a short file
 * ends. A failed or broken-off save keeps the previous file.
 */
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/FileBytes.h"

#include "support/FileSizeLimit.h"
#include "LoggedDocument.h"
#include "base/Numbers.h"
#include "base/TextFile.h"
#include "document/SettingsFile.h"

namespace quenby {

// A failing comparison shows the two files line by line.
void PrintTo(const SettingsValues& values, std::ostream* os)
{
    *os << "\n" << SettingsFile::lines(values).join(QLatin1Char('\n')).toStdString();
}

namespace {

using test::LoggedDocument;

// Seven faces with one name twice, at positions 4 and 5, so a search from the end can be told
// apart from one from the start.
const QStringList kFaces = {
    QStringLiteral("IPAPゴシック"), QStringLiteral("IPAP明朝"),  QStringLiteral("IPAゴシック"),
    QStringLiteral("IPA明朝"),      QStringLiteral("メイリオ"), QStringLiteral("メイリオ"),
    QStringLiteral("Noto Sans CJK JP"),
};

// Every input away from its start-up value, with commas, an empty line and characters that
// code page 932 cannot hold.
SettingsValues EverythingChanged()
{
    SettingsValues v;
    // Padded as it is written; restore only reads past the first line, so the tests expect it back
    // empty.
    v.LabelVVer = QStringLiteral("Ver. 23.00     ");
    v.TextIchi = {QStringLiteral("1.5"), QStringLiteral("-2"), QStringLiteral("0.25")};
    v.ComboFont = QStringLiteral("IPA明朝");
    v.ComboKeisyou = {QStringLiteral("御中"), QStringLiteral("殿,様")};
    v.Text1 = {QStringLiteral("1050011"),         QStringLiteral("東京都港区,芝公園4-2-8"),
               QString(),                         QStringLiteral("𠮷野ビル 3F"),
               QStringLiteral("山田 太郎"),       QStringLiteral("花子😀")};
    v.ComboStm = QStringLiteral("請求書在中");
    v.LastDirection = 0;
    v.CheckS = {0, 1, 1};
    v.LabelStmCo = 255;
    // Each paper row gets different numbers in each column, for example row 1 is 0.5, -1 and 1, so
    // a row or column read out of place shows in the comparison.
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        v.TextPt[i] = NumberText(i * 0.5);
        v.TextPy[i] = NumberText(-i);
        v.TextPs[i] = NumberText(i % 3);
    }
    v.ComboP = 7;
    v.CheckAutoKanjiCancel = 1;
    return v;
}

class SettingsFileTest : public ::testing::Test {
protected:
    QString path() const { return SettingsFile::path(m_dir.path()); }

    // Escape writes characters outside CP932 as references, in the same form as the saved file, so
    // hand-built lines read like saved ones.
    void writeLines(const QStringList& lines) const
    {
        ASSERT_FALSE(WriteTextFile(path(), lines, Unmappable::Escape).has_value());
    }
    void writeBytes(const QByteArray& bytes) const { test::WriteFileBytes(path(), bytes); }
    QByteArray bytes() const { return test::FileBytes(path()); }

    QTemporaryDir m_dir;
};

TEST_F(SettingsFileTest, WrittenFileHasTheSeventySevenLinesInTheirForms)
{
    SettingsValues v = EverythingChanged();
    v.TextIchi[0] = QStringLiteral("1,5");
    ASSERT_FALSE(SettingsFile::save(path(), v).has_value());

    const QByteArray raw = bytes();
    EXPECT_TRUE(raw.endsWith("\r\n"));
    // 77 CRLF pairs and 77 CRs: every CR belongs to a line end, and none sits inside a value.
    EXPECT_EQ(raw.count("\r\n"), 77);
    EXPECT_EQ(raw.count('\r'), 77);

    const QStringList lines = ReadTextFile(path()).lines;
    ASSERT_EQ(lines.size(), 77);
    const auto line = [&](int number) { return lines[number - 1]; };
    const std::vector<std::pair<int, QString>> expected = {
        {1, QStringLiteral("Ver. 23.00     ")},
        {2, QStringLiteral(" 1.5 ")},
        {3, QStringLiteral("-2 ")},
        {4, QStringLiteral(" 0.25 ")},
        {5, QStringLiteral("IPA明朝")},
        {6, QStringLiteral("御中")},
        {7, QString()},
        {8, QStringLiteral("%#$#$%1050011")},
        {10, QStringLiteral("%#$#$%東京都港区#$%&芝公園4-2-8")},
        {11, QString()},
        {12, QStringLiteral("%#$#$%")},
        {14, QStringLiteral("%#$#$%&#x20BB7;野ビル 3F")},
        {18, QStringLiteral("%#$#$%花子&#x1F600;")},
        {19, QStringLiteral("請求書在中")},
        {20, QStringLiteral(" 0 ")},
        {21, QString()},
        {22, QString()},
        {23, QStringLiteral("Ver8.03")},
        {24, QStringLiteral(" 1 ")},
        {25, QStringLiteral(" 255 ")},
        {26, QStringLiteral("Ver10")},
        {27, QStringLiteral("0")},
        {30, QStringLiteral("0.5")},
        {31, QStringLiteral("-1")},
        {32, QStringLiteral("1")},
        {71, QStringLiteral("2")},
        {72, QStringLiteral("殿#$%&様")},
        {73, QStringLiteral("7")},
        {74, QStringLiteral("0")},
        {75, QStringLiteral("1")},
        {76, QStringLiteral("1")},
        {77, QString()},
    };
    for (const auto& [number, text] : expected)
        EXPECT_EQ(line(number), text) << "line " << number;
}

TEST_F(SettingsFileTest, OffsetsAreWrittenAsNumbersAndRestoredAsNumberTexts)
{
    struct Case {
        QString typed;
        QString currentLine;  // lines 2-4
        QString currentRestored;
        QString rowLine;  // lines 27-71, restored unchanged
    };
    const Case cases[] = {
        {QStringLiteral("1,5"), QStringLiteral(" 1.5 "), QStringLiteral("1.5"), QStringLiteral("1")},
        {QString(), QStringLiteral(" 0 "), QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral(" 2 mm"), QStringLiteral(" 2 "), QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("-0.5"), QStringLiteral("-0.5 "), QStringLiteral("-0.5"), QStringLiteral("-0.5")},
        {QStringLiteral("abc"), QStringLiteral(" 0 "), QStringLiteral("0"), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SettingsValues v;
        v.TextIchi[1] = c.typed;
        v.TextPy[4] = c.typed;
        ASSERT_FALSE(SettingsFile::save(path(), v).has_value());
        const QStringList lines = ReadTextFile(path()).lines;
        EXPECT_EQ(lines[2], c.currentLine) << c.typed.toStdString();
        EXPECT_EQ(lines[26 + 3 * 4 + 1], c.rowLine) << c.typed.toStdString();

        LoggedDocument window(kFaces);
        SettingsFile::restore(path(), window);
        EXPECT_EQ(window.values().TextIchi[1], c.currentRestored) << c.typed.toStdString();
        EXPECT_EQ(window.values().TextPy[4], c.rowLine) << c.typed.toStdString();
    }
}

TEST_F(SettingsFileTest, RestoreBringsBackEveryInputButTheSenderTickBox)
{
    const SettingsValues saved = EverythingChanged();
    ASSERT_FALSE(SettingsFile::save(path(), saved).has_value());

    LoggedDocument window(kFaces);
    EXPECT_EQ(SettingsFile::restore(path(), window), SettingsFile::RestoreResult::Restored);

    SettingsValues expected = saved;
    expected.LabelVVer = QString();  // the first line is only read past
    expected.CheckS[1] = 1;          // ticked at every start
    EXPECT_EQ(window.values(), expected);
    // Position 3 in kFaces holds the saved face name.
    EXPECT_EQ(window.fontPosition(), 3);
}

TEST_F(SettingsFileTest, RestoreSetsTheInputsInTheFileOrder)
{
    // The order matters: the direction switch loads a sender file, and the paper selection
    // comes after the offset rows it reads.
    ASSERT_FALSE(SettingsFile::save(path(), EverythingChanged()).has_value());
    LoggedDocument window(kFaces);
    SettingsFile::restore(path(), window);

    // Combo1 is the call for the direction line; empty lines make no call, and CheckS(1) is never
    // called because that box is ticked at every start.
    QStringList expected = {"TextIchi(0)", "TextIchi(1)", "TextIchi(2)", "ComboFont", "ComboKeisyou(0)",
                            "Text1(0)",    "Text1(1)",    "Text1(2)",    "Text1(3)",  "Text1(4)",
                            "Text1(5)",    "ComboStm",    "Combo1",      "CheckS(2)", "LabelStmCo"};
    for (int i = 0; i < PaperCatalogue::kCount; ++i)
        expected << QStringLiteral("TextPt(%1)").arg(i) << QStringLiteral("TextPy(%1)").arg(i)
                 << QStringLiteral("TextPs(%1)").arg(i);
    expected << "ComboKeisyou(1)" << "ComboP" << "CheckS(0)" << "CheckAutoKanjiCancel";
    EXPECT_EQ(window.calls, expected);
}

TEST_F(SettingsFileTest, FileWithoutStampMarkerTestsTheOffsetMarkerOneLineEarlier)
{
    // A file of a version before the enclosure stamp: line 23 is no marker and line 24
    // already holds "Ver10".
    QStringList lines = SettingsFile::lines(EverythingChanged());
    lines[22] = QString();
    lines.remove(23, 2);
    writeLines(lines);

    LoggedDocument window(kFaces);
    SettingsFile::restore(path(), window);

    SettingsValues expected = EverythingChanged();
    expected.LabelVVer = QString();
    expected.CheckS = {0, 1, 0};
    expected.LabelStmCo = 0;
    EXPECT_EQ(window.values(), expected);
}

TEST_F(SettingsFileTest, FileWithoutOffsetMarkerLosesTheTestedLineToTheSecondHonorific)
{
    QStringList lines = SettingsFile::lines(EverythingChanged());
    lines.remove(25, 1 + 3 * PaperCatalogue::kCount);  // "Ver10" and the offset rows
    writeLines(lines);

    LoggedDocument window(kFaces);
    SettingsFile::restore(path(), window);

    // The honorific line was tested for the marker and is gone; every later line lands one
    // input early: the paper line becomes the honorific, CheckS(0)'s line the paper, and so on.
    const LoggedDocument untouched(kFaces);
    EXPECT_EQ(window.values().TextPt, untouched.values().TextPt);
    EXPECT_EQ(window.values().TextPy, untouched.values().TextPy);
    EXPECT_EQ(window.values().TextPs, untouched.values().TextPs);
    EXPECT_EQ(window.values().ComboKeisyou[1], QStringLiteral("7"));
    EXPECT_EQ(window.values().ComboP, 0);               // from CheckS(0)'s "0"
    EXPECT_EQ(window.values().CheckS[0], 1);            // from CheckS(1)'s "1"
    EXPECT_EQ(window.values().CheckAutoKanjiCancel, 0);  // from the closing empty line
    EXPECT_EQ(window.values().CheckS[2], 1);            // the stamp lines still came before
    EXPECT_EQ(window.values().LabelStmCo, 255);
}

TEST_F(SettingsFileTest, FontRule)
{
    struct Case {
        const char* name;
        QString line;
        QStringList faces;
        int expectedPosition;  // -1: the selection does not change
    };
    const QStringList six = kFaces.mid(0, 6);
    // The cases give the rule. The name that appears twice is matched from the end. Other names
    // longer than four characters must be in the list, or the selection does not change. Shorter
    // lines, even empty ones, are read as a rounded position, and text that is no number is
    // position 0, which still needs a non-empty list.
    const Case cases[] = {
        {"meiryo is searched from the end", QStringLiteral("メイリオ"), kFaces, 5},
        {"meiryo missing from the list", QStringLiteral("メイリオ"), kFaces.mid(0, 4), -1},
        {"meiryo variant missing", QStringLiteral("メイリオ UI"), kFaces, -1},
        {"long name found", QStringLiteral("IPAP明朝"), kFaces, 1},
        {"long name missing", QStringLiteral("Noto Serif CJK JP"), kFaces, -1},
        {"short name is position 0", QStringLiteral("MSG"), kFaces, 0},
        {"four characters is still a position", QStringLiteral("IPAx"), kFaces, 0},
        {"empty line is position 0", QString(), kFaces, 0},
        {"digit 5 with six faces", QStringLiteral("5"), six, 5},
        {"digit 5 with five faces", QStringLiteral("5"), kFaces.mid(0, 5), -1},
        {"position rounds past the end", QStringLiteral("4.6"), kFaces.mid(0, 5), -1},
        {"negative position", QStringLiteral("-1"), kFaces, -1},
        {"short name with an empty list", QStringLiteral("MSG"), {}, -1},
    };
    for (const Case& c : cases) {
        LoggedDocument window(c.faces);
        SettingsFile::applyFontRule(c.line, window);
        EXPECT_EQ(window.fontPosition(), c.expectedPosition) << c.name;
    }
}

TEST_F(SettingsFileTest, LineMarkAndCommaEscape)
{
    struct Case {
        QString typed;
        QString line;
        QString restored;
    };
    const Case cases[] = {
        {QStringLiteral("港区,芝"), QStringLiteral("%#$#$%港区#$%&芝"), QStringLiteral("港区,芝")},
        {QString(), QStringLiteral("%#$#$%"), QString()},
        {QStringLiteral(",,"), QStringLiteral("%#$#$%#$%&#$%&"), QStringLiteral(",,")},
        // The mark inside a typed address is read as a mark and dropped.
        {QStringLiteral("A%#$#$%B"), QStringLiteral("%#$#$%A%#$#$%B"), QStringLiteral("AB")},
        // Only characters that code page 932 lacks are escaped, so a typed escape stays as typed.
        {QStringLiteral("&#x41;"), QStringLiteral("%#$#$%&#x41;"), QStringLiteral("&#x41;")},
        // A line feed alone stays inside its line.
        {QStringLiteral("上\n下"), QStringLiteral("%#$#$%上\n下"), QStringLiteral("上\n下")},
    };
    for (const Case& c : cases) {
        SettingsValues v;
        v.Text1[2] = c.typed;
        ASSERT_FALSE(SettingsFile::save(path(), v).has_value());
        EXPECT_EQ(ReadTextFile(path()).lines.value(11), c.line);
        LoggedDocument window(kFaces);
        SettingsFile::restore(path(), window);
        EXPECT_EQ(window.values().Text1[2], c.restored) << c.typed.toStdString();
    }
}

TEST_F(SettingsFileTest, CarriageReturnInAValueDoesNotShiftTheLaterLines)
{
    SettingsValues v = EverythingChanged();
    // A lone CR is dropped from its value and a CRLF loses its CR, keeping the line feed, so the
    // saved file still has exactly 77 CRs.
    v.ComboStm = QStringLiteral("請求\r書在中");
    v.ComboKeisyou[0] = QStringLiteral("御\r\n中");
    ASSERT_FALSE(SettingsFile::save(path(), v).has_value());
    EXPECT_EQ(bytes().count('\r'), 77);

    LoggedDocument window(kFaces);
    SettingsFile::restore(path(), window);
    EXPECT_EQ(window.values().ComboStm, QStringLiteral("請求書在中"));
    EXPECT_EQ(window.values().ComboKeisyou[0], QStringLiteral("御\n中"));
    // The values after the two damaged ones still land on their own inputs.
    EXPECT_EQ(window.values().ComboP, 7);
    EXPECT_EQ(window.values().CheckAutoKanjiCancel, 1);
}

TEST_F(SettingsFileTest, RefusedValueIsSkippedAndTheRestoreGoesOn)
{
    struct Case {
        int line;
        QString text;
    };
    // Each case puts one value out of range: a face not in the list, a direction or tick other
    // than 0 or 1, or a negative colour. The paper cases are 15 (one past the last of the 15
    // papers), -1 and an overflowing 1e300.
    const Case cases[] = {
        {5, QStringLiteral("Unknown Face Name")},
        {20, QStringLiteral(" 2 ")},
        {24, QStringLiteral(" 3 ")},
        {25, QStringLiteral("-1 ")},
        {73, QStringLiteral("15")},
        {73, QStringLiteral("-1")},
        {73, QStringLiteral("1e300")},
        {74, QStringLiteral("7")},
        {76, QStringLiteral("3")},
    };
    for (const Case& c : cases) {
        QStringList lines = SettingsFile::lines(EverythingChanged());
        lines[c.line - 1] = c.text;
        writeLines(lines);

        LoggedDocument window(kFaces);
        SettingsFile::restore(path(), window);

        // Only the input of the damaged line keeps its start-up value.
        SettingsValues expected = EverythingChanged();
        expected.LabelVVer = QString();
        expected.CheckS[1] = 1;
        const SettingsValues startUp = LoggedDocument(kFaces).values();
        switch (c.line) {
        case 5: expected.ComboFont = startUp.ComboFont; break;
        case 20: expected.LastDirection = startUp.LastDirection; break;
        case 24: expected.CheckS[2] = startUp.CheckS[2]; break;
        case 25: expected.LabelStmCo = startUp.LabelStmCo; break;
        case 73: expected.ComboP = startUp.ComboP; break;
        case 74: expected.CheckS[0] = startUp.CheckS[0]; break;
        case 76: expected.CheckAutoKanjiCancel = startUp.CheckAutoKanjiCancel; break;
        }
        EXPECT_EQ(window.values(), expected) << "line " << c.line << " = " << c.text.toStdString();
    }
}

TEST_F(SettingsFileTest, EmptyAddresseeTickLineIsNotRestored)
{
    QStringList lines = SettingsFile::lines(EverythingChanged());
    lines[73] = QString();
    writeLines(lines);
    LoggedDocument window(kFaces);
    SettingsFile::restore(path(), window);
    EXPECT_EQ(window.values().CheckS[0], 1);
    EXPECT_FALSE(window.calls.contains(QStringLiteral("CheckS(0)")));
    EXPECT_EQ(window.values().CheckAutoKanjiCancel, 1);
}

TEST_F(SettingsFileTest, FileThatEndsEarlyLeavesTheRemainingInputsAsTheyAre)
{
    const QStringList full = SettingsFile::lines(EverythingChanged());
    writeLines(full);
    LoggedDocument complete(kFaces);
    SettingsFile::restore(path(), complete);

    // Cut after every line in turn: the calls made are always the ones the whole file makes,
    // up to the cut, never a repeat of the last line for the inputs after it.
    qsizetype previous = 0;
    // cut runs from no lines to all 77, each written afresh, and the number of calls never falls
    // as lines are added.
    for (int cut = 0; cut <= full.size(); ++cut) {
        writeLines(full.mid(0, cut));
        LoggedDocument window(kFaces);
        SettingsFile::restore(path(), window);
        EXPECT_EQ(window.calls, complete.calls.mid(0, window.calls.size())) << "cut after " << cut;
        EXPECT_GE(window.calls.size(), previous) << "cut after " << cut;
        previous = window.calls.size();
    }
    EXPECT_EQ(previous, complete.calls.size());

    // Eighteen lines end at the last addressee line, so restore stops after Text1(5) and the paper
    // stays at its start-up 0.
    writeLines(full.mid(0, 18));
    LoggedDocument addresseeOnly(kFaces);
    SettingsFile::restore(path(), addresseeOnly);
    EXPECT_EQ(addresseeOnly.calls.last(), QStringLiteral("Text1(5)"));
    EXPECT_EQ(addresseeOnly.values().Text1, EverythingChanged().Text1);
    EXPECT_EQ(addresseeOnly.values().ComboP, 0);
}

TEST_F(SettingsFileTest, MissingOrUnreadableFileChangesNothing)
{
    LoggedDocument window(kFaces);
    // The result tells a missing file from a folder at its path, and neither makes any call.
    EXPECT_EQ(SettingsFile::restore(path(), window), SettingsFile::RestoreResult::NoFile);
    ASSERT_TRUE(QDir().mkdir(path()));
    EXPECT_EQ(SettingsFile::restore(path(), window), SettingsFile::RestoreResult::Unreadable);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(SettingsFileTest, DamagedFilesNeitherCrashNorSetImpossibleValues)
{
    QByteArray random(64 * 1024, '\0');
    // A fixed seed makes the random bytes the same on every run.
    QRandomGenerator generator(20240601);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    QByteArray invalidCp932;
    for (int i = 0; i < 100; ++i)
        invalidCp932 += "\x81\r\n\xFF\xFE\x82\x20\r\n\xA0\xFD\r\n";

    struct Case {
        const char* name;
        QByteArray bytes;
        int expectedCalls;  // -1: whatever the lines happen to give
    };
    const Case cases[] = {
        {"random bytes", random, -1},
        {"invalid CP932", invalidCp932, -1},
        {"ten megabytes of one line", QByteArray(10 * 1024 * 1024, 'x'), 0},
        {"ten megabytes of line ends", QByteArray(10 * 1024 * 1024, '\r'), 16},
        {"zero bytes", QByteArray(4096, '\0'), 0},
        {"empty file", QByteArray(), 0},
    };
    for (const Case& c : cases) {
        writeBytes(c.bytes);
        LoggedDocument window(kFaces);
        EXPECT_EQ(SettingsFile::restore(path(), window), SettingsFile::RestoreResult::Restored) << c.name;
        const SettingsValues& v = window.values();
        // Whatever the bytes, the paper stays within 0 to kCount − 1 and the direction stays 0 or
        // 1.
        EXPECT_TRUE(v.ComboP >= 0 && v.ComboP < PaperCatalogue::kCount) << c.name;
        EXPECT_TRUE(v.LastDirection == 0 || v.LastDirection == 1) << c.name;
        if (c.expectedCalls >= 0) {
            EXPECT_EQ(window.calls.size(), c.expectedCalls) << c.name;
        }
    }

    // Line ends alone: every line is empty, so the texts are emptied, the font falls to the
    // first entry, and no marker matches.
    writeBytes(QByteArray(10 * 1024 * 1024, '\r'));
    LoggedDocument window(kFaces);
    SettingsFile::restore(path(), window);
    EXPECT_EQ(window.values().Text1, (std::array<QString, 6>{}));
    EXPECT_EQ(window.values().ComboKeisyou, (std::array<QString, 2>{}));
    EXPECT_EQ(window.fontPosition(), 0);
    EXPECT_EQ(window.values().TextIchi[0], QStringLiteral("0"));
    EXPECT_FALSE(window.calls.contains(QStringLiteral("TextPt(0)")));
}

TEST_F(SettingsFileTest, FailedSaveKeepsThePreviousFileAndNamesIt)
{
    ASSERT_FALSE(SettingsFile::save(path(), EverythingChanged()).has_value());
    const QByteArray before = bytes();

    // A folder standing where the file should be, and a folder path that is a file.
    const QString folderInPlace = m_dir.filePath(QStringLiteral("folder/quen.ini"));
    ASSERT_TRUE(QDir().mkpath(folderInPlace));
    const QString fileAsFolder = path() + QStringLiteral("/quen.ini");
    for (const QString& target : {folderInPlace, fileAsFolder}) {
        const auto error = SettingsFile::save(target, SettingsValues{});
        ASSERT_TRUE(error.has_value()) << target.toStdString();
        EXPECT_TRUE(error->message().startsWith(QStringLiteral("設定ファイル「%1」を保存できませんでした。").arg(target)));
        // Besides the message, the error carries a non-empty reason.
        EXPECT_FALSE(error->reason.isEmpty());
    }
    EXPECT_TRUE(QFileInfo(folderInPlace).isDir());
    // The earlier save at path() is untouched by both failures.
    EXPECT_EQ(bytes(), before);
}

TEST_F(SettingsFileTest, SaveThatBreaksOffKeepsThePreviousFile)
{
    ASSERT_FALSE(SettingsFile::save(path(), EverythingChanged()).has_value());
    const QByteArray before = bytes();

    SettingsValues longer = EverythingChanged();
    longer.Text1[1] = QString(100000, QChar(u'住'));
    std::optional<Error> error;
    {
        // The 4096-byte limit covers only this save; 100000 kanji need far more in CP932, so the
        // save must break off.
        test::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        error = SettingsFile::save(path(), longer);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->what, Error::What::SaveSettings);
    EXPECT_EQ(bytes(), before);
    // Only the old file remains in the folder; nothing written during the broken save is left
    // beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("quen.ini")});
}

}  // namespace
}  // namespace quenby
