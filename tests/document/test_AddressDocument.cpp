/*
 * Tests AddressDocument's change notices, refusals, paper rules and layout counts, each against a
 * real document with a Pango text engine and a scripted prompter. The fixture starts the document
 * with a single vertical face. Tests switch drawing on with enableDrawing before they expect a
 * prepared sheet. LayoutCounter swaps in a sheet preparer that counts each call and then runs the
 * real PrepareSheet, and NoticeLog records the notices a document sends. Together they let a test
 * check that one paper change, held edit, restore or start-up gives exactly one layout and one
 * notice.
 */
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "document/SettingsFile.h"
#include "layout/RecordingSurface.h"
#include "platform/text/FaceList.h"
#include "platform/text/PangoTextEngine.h"
#include "support/NoticeLog.h"
#include "support/ScriptedPrompter.h"

using namespace quenby;

namespace {

class AddressDocumentTest : public ::testing::Test {
protected:
    // The start-up gives the document one face entry, so selectFont(0) succeeds below while
    // selectFont(1) is refused.
    AddressDocumentTest() : document(engine, prompter) { document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho")); }

    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
};

TEST_F(AddressDocumentTest, AChangeIsAnnouncedOnceAndOnlyWhenTheValueChanges)
{
    // Quiet drawing makes each accepted change prepare the sheet, which the SheetPrepared check
    // needs, without asking the user anything.
    document.enableDrawing(AddressDocument::Activation::Quiet);
    struct Case {
        const char* name;
        std::function<bool()> set;
    };
    // Each case is set twice: the first call must send at least one notice, one of them naming
    // SheetPrepared; the second call still returns true but must send none.
    const Case cases[] = {
        {"Text1", [&] { return document.setText1(1, QStringLiteral("港区")); }},
        {"Text2", [&] { return document.setText2(3, QStringLiteral("山田")); }},
        {"ComboKeisyou", [&] { return document.setComboKeisyou(0, QStringLiteral("御中")); }},
        {"CheckS", [&] { return document.setCheckS(0, 0); }},
        {"paper", [&] { return document.setPaper(7); }},
        {"size class", [&] { return document.selectFont(0) && document.setSizeClass(2); }},
        {"offset row", [&] { return document.setTextPt(7, QStringLiteral("1,5")); }},
        {"stamp colour", [&] { return document.setLabelStmCo(255); }},
    };
    for (const Case& c : cases) {
        // A fresh log per case, so notices from an earlier case are not counted here.
        test::NoticeLog notices(document);
        ASSERT_TRUE(c.set()) << c.name;
        EXPECT_GE(notices.count(), 1) << c.name;
        EXPECT_GE(notices.naming(AddressDocument::SheetPrepared), 1) << c.name;
        notices.clear();
        ASSERT_TRUE(c.set()) << c.name;
        EXPECT_EQ(notices.count(), 0) << c.name << ": the same value again changes nothing";
    }
    // The row was set as "1,5" and reads back as "1.5", so a comma is taken as the decimal
    // separator.
    EXPECT_EQ(document.offsetRow(AddressDocument::Pt, 7), QStringLiteral("1.5"));
    EXPECT_EQ(document.TextIchi(0), QStringLiteral("1.5"));  // the current paper's row is the current offset
    EXPECT_FLOAT_EQ(document.FontScale(), 1.25f);            // "大" on an envelope
}

TEST_F(AddressDocumentTest, RefusedValuesChangeNothing)
{
    // Each value below is refused: paper 15 and -1, tick value 3, direction 2, a second font when
    // only one face exists, text index 6 past the six lines, and a colour above 0xFFFFFF; the
    // settings must then compare equal to the snapshot.
    const SettingsValues before = document.settingsValues();
    EXPECT_FALSE(document.setPaper(15));
    EXPECT_FALSE(document.setPaper(-1));
    EXPECT_FALSE(document.setCheckS(0, 3));
    EXPECT_FALSE(document.setDirection(2));
    EXPECT_FALSE(document.selectFont(1));
    EXPECT_FALSE(document.setText1(6, QStringLiteral("x")));
    EXPECT_FALSE(document.setLabelStmCo(0x1000000));
    EXPECT_EQ(document.settingsValues(), before);
}

TEST_F(AddressDocumentTest, VerticalWritingTakesTheUprightFormOfALandscapePaper)
{
    // Direction 0 is set first, so every paper in the loop is chosen while writing vertically.
    document.selectDirection(0);
    const struct {
        int chosen;
        int taken;
    } cases[] = {{3, 2}, {5, 4}, {13, 0}, {14, 0}};
    for (const auto& c : cases) {
        prompter.clear();
        // Paper 9 is set first and must leave nothing pending, so each chosen paper is a real
        // change from a known state.
        document.setPaper(9);
        ASSERT_FALSE(document.paperPrompts()) << c.chosen;
        document.setPaper(c.chosen);
        EXPECT_EQ(document.paperIndex(), c.taken) << c.chosen;
        // The document says nothing itself; the refusal waits for whoever speaks to the user.
        EXPECT_TRUE(prompter.questions().isEmpty()) << c.chosen;
        EXPECT_TRUE(document.paperPrompts().landscapeRefused) << c.chosen;
        // Shows the pending refusal through the prompter as a single warning, then clears the
        // pending prompts.
        document.answerPaperPrompts(prompter);
        EXPECT_FALSE(document.paperPrompts()) << c.chosen;
        ASSERT_EQ(prompter.questions().size(), 1) << c.chosen;
        EXPECT_EQ(prompter.questions()[0].icon, Prompter::Icon::Warning);
        EXPECT_EQ(prompter.questions()[0].text, AddressDocument::kLandscapeRefusal);
        // The taken paper's own values must come through: its width, and its flap in millimetres
        // shown as a plain number in TextIchi(3).
        const PaperEntry& paper = PaperCatalogue::entry(c.taken);
        EXPECT_EQ(document.PaperWidthMm(), paper.widthMm);
        EXPECT_EQ(document.TextIchi(3), QString::number(paper.flapMm));
    }
}

TEST_F(AddressDocumentTest, WithoutAWindowTheLayoutStillPreparesWhatAPrintRunReads)
{
    document.setText1(4, QStringLiteral("山田太郎"));
    EXPECT_EQ(document.preparedSheet().addressee[4].Caption(), QString()) << "nothing is laid out before drawing starts";
    document.setPaper(PaperCatalogue::kNewYearCard);
    document.enableDrawing(AddressDocument::Activation::Quiet);
    EXPECT_TRUE(prompter.questions().isEmpty()) << "a quiet start asks nothing";
    // Index 4 gets the honorific "様" after a full-width space once drawing starts.
    EXPECT_EQ(document.preparedSheet().addressee[4].Caption(), QStringLiteral("山田太郎　様"));
    EXPECT_FLOAT_EQ(document.preparedSheet().previewOffsets.SenderOffsetMm, -14);

    RecordingSurface page(engine);
    // The page is drawn onto a recording surface, so the test searches the text actually drawn
    // rather than trusting preparedSheet alone.
    document.composeOn(page);
    bool named = false;
    for (const auto& record : page.records())
        named = named || record.text == QStringLiteral("山田太郎　様");
    EXPECT_TRUE(named) << page.dump().toStdString();
}

// Counts the layouts a document runs, each one the real preparation of the sheet.
struct LayoutCounter {
    explicit LayoutCounter(AddressDocument& document)
    {
        // Replaces the document's own preparer. It counts, then forwards the same arguments to
        // PrepareSheet, so layouts stay real. The lambda holds this, so the counter must outlive
        // every layout the document runs.
        document.setSheetPreparer([this](const AddressSheet& sheet, double senderOffsetMm, const TextEngine& engine) {
            ++count;
            return PrepareSheet(sheet, senderOffsetMm, engine);
        });
    }
    int count = 0;
};

// Saved settings that change nearly everything a restore sets: vertical writing, the New Year
// card, offsets for the card's row that differ from the current ones, texts and ticks.
SettingsValues BusySettings()
{
    SettingsValues v;
    v.TextIchi = {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    v.ComboFont = QStringLiteral("IPAMincho");
    v.ComboKeisyou = {QStringLiteral("御中"), QStringLiteral("殿")};
    v.Text1 = {QStringLiteral("〒105-0011"), QStringLiteral("東京都港区芝公園"), QStringLiteral("4-2-8"), QString(),
               QStringLiteral("山田太郎"), QString()};
    v.ComboStm = QStringLiteral("請求書在中");
    v.LastDirection = 0;
    // All three ticks are set, index 1 included, which a No to the New Year card question later
    // clears.
    v.CheckS = {1, 1, 1};
    v.LabelStmCo = 255;
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        // i % 3 gives Pt offsets 0, 1, 2, 0, and so on by paper index; the start-up test reads "1"
        // for the New Year card's row.
        v.TextPt[size_t(i)] = QString::number(i % 3);
        v.TextPy[size_t(i)] = QStringLiteral("-1.5");
        v.TextPs[size_t(i)] = QStringLiteral("2");
    }
    v.ComboP = PaperCatalogue::kNewYearCard;
    v.CheckAutoKanjiCancel = 1;
    return v;
}

TEST_F(AddressDocumentTest, APaperChangeLaysOutOnce)
{
    document.enableDrawing(AddressDocument::Activation::Quiet);
    // The new paper's offsets differ from the current ones, so taking them changes the offsets
    // the layout reads, and its flap and size class change too.
    document.setTextPt(9, QStringLiteral("3"));
    document.setTextPs(9, QStringLiteral("-2"));
    // Size class 2 is set on the current paper, so the switch to paper 9 changes the size class
    // too.
    document.setSizeClass(2);
    LayoutCounter layouts(document);
    test::NoticeLog notices(document);

    ASSERT_TRUE(document.setPaper(9));

    EXPECT_EQ(layouts.count, 1);
    ASSERT_EQ(notices.count(), 1);
    // The single notice must cover the paper, its values, the current offsets, the size class and
    // the prepared sheet together.
    EXPECT_EQ(notices.named(AddressDocument::Paper | AddressDocument::PaperValues | AddressDocument::CurrentOffsets
                            | AddressDocument::SizeClass | AddressDocument::SheetPrepared),
              AddressDocument::Paper | AddressDocument::PaperValues | AddressDocument::CurrentOffsets
                  | AddressDocument::SizeClass | AddressDocument::SheetPrepared);
    EXPECT_EQ(document.TextIchi(0), QStringLiteral("3"));
    EXPECT_EQ(document.TextIchi(2), QStringLiteral("-2"));
    // TextIchi(3) becomes "30", paper 9's flap, and the sender offset matches the -2 set in row
    // 9's Ps.
    EXPECT_EQ(document.TextIchi(3), QStringLiteral("30"));
    EXPECT_FLOAT_EQ(document.preparedSheet().previewOffsets.SenderOffsetMm, -2);

    // The New Year card with its question answered, as the window runs it, is one edit too.
    layouts.count = 0;
    notices.clear();
    {
        // While the Edit lives, setPaper and the answered question both change the document but no
        // layout runs; leaving the scope runs one layout and sends one notice.
        const AddressDocument::Edit edit(document);
        ASSERT_TRUE(document.setPaper(PaperCatalogue::kNewYearCard));
        EXPECT_TRUE(document.paperPrompts().senderOnFront);
        // No answers the sender-on-front question and clears tick 1.
        prompter.queueAnswer(Prompter::Answer::No);
        document.answerPaperPrompts(prompter);
        EXPECT_EQ(layouts.count, 0) << "nothing is laid out while the edit is held";
    }
    EXPECT_EQ(layouts.count, 1);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(document.CheckS(1), 0);
    EXPECT_EQ(prompter.questions().size(), 1);
}

TEST_F(AddressDocumentTest, ARestoreOfTheSettingsLaysOutOnce)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString path = SettingsFile::path(data.path());
    // An engaged optional from save means the save failed.
    ASSERT_FALSE(SettingsFile::save(path, BusySettings()).has_value());
    document.enableDrawing(AddressDocument::Activation::Quiet);
    const LayoutCounter layouts(document);
    test::NoticeLog notices(document);

    // The restore sets many values, yet must prepare the sheet once and send one notice.
    ASSERT_EQ(document.restoreSettings(path), SettingsFile::RestoreResult::Restored);

    EXPECT_EQ(layouts.count, 1);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.naming(AddressDocument::SheetPrepared), 1);
    // The New Year card question is left pending rather than asked, so nothing reaches the
    // prompter during a restore.
    EXPECT_TRUE(document.paperPrompts().senderOnFront) << "the running window asks about the New Year card";
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_EQ(document.paperIndex(), PaperCatalogue::kNewYearCard);
    EXPECT_EQ(document.direction(), 0);
    // The caption ends in "御中" from the restored settings instead of the default "様".
    EXPECT_EQ(document.preparedSheet().addressee[4].Caption(), QStringLiteral("山田太郎　御中"));
}

// Offers only "@IPAMincho", so the start-up finds the face that BusySettings names.
class OneVerticalFace : public FaceList {
public:
    QStringList faces() const override { return {QStringLiteral("@IPAMincho")}; }
};

TEST(AddressDocumentStartUp, TheStartUpLaysOutOnceWhenDrawingStarts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Environment environment;
    environment.programFolder = dir.filePath(QStringLiteral("Quenby"));
    environment.programName = QStringLiteral("quenby");
    environment.appDataFolder = dir.filePath(QStringLiteral("share"));
    environment.driveRoot = environment.appDataFolder + QLatin1Char('/');
    // The settings are saved in appDataFolder/Quenby, the data folder the start-up reads them
    // from.
    const QString data = environment.appDataFolder + QStringLiteral("/Quenby");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_FALSE(SettingsFile::save(SettingsFile::path(data), BusySettings()).has_value());

    PangoTextEngine engine;
    ScriptedPrompter prompter;
    OneVerticalFace faces;
    AddressDocument document(engine, prompter);
    LayoutCounter layouts(document);
    test::NoticeLog notices(document);
    // Restores the saved settings, but with drawing off it runs no layout.
    DocumentStartUp::run(document, environment, faces);
    EXPECT_EQ(layouts.count, 0) << "nothing is laid out before drawing starts";
    EXPECT_EQ(notices.count(), 1) << "the views see the start-up once";

    // The first activation, as the window runs it: drawing starts and the question is answered.
    notices.clear();
    {
        const AddressDocument::Edit edit(document);
        // Without Quiet, the New Year card question stays pending until answerPaperPrompts asks it
        // once; the Edit makes drawing and answer a single layout.
        document.enableDrawing();
        prompter.queueAnswer(Prompter::Answer::No);
        document.answerPaperPrompts(prompter);
    }

    EXPECT_EQ(layouts.count, 1);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.naming(AddressDocument::SheetPrepared), 1);
    EXPECT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(document.CheckS(1), 0);
    EXPECT_EQ(document.TextIchi(0), QStringLiteral("1")) << "the New Year card's own offsets";
}

}  // namespace
