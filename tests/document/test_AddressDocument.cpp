#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

#include "document/AddressDocument.h"
#include "layout/RecordingSurface.h"
#include "platform/text/PangoTextEngine.h"
#include "support/ScriptedPrompter.h"

using namespace quenby;

namespace {

class AddressDocumentTest : public ::testing::Test {
protected:
    AddressDocumentTest() : document(engine, prompter) { document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho")); }

    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
};

TEST_F(AddressDocumentTest, AChangeIsAnnouncedOnceAndOnlyWhenTheValueChanges)
{
    document.enableDrawing(AddressDocument::Activation::Quiet);
    struct Case {
        const char* name;
        std::function<bool()> set;
    };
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
        QSignalSpy redrawn(&document, &AddressDocument::sheetPrepared);
        ASSERT_TRUE(c.set()) << c.name;
        EXPECT_GE(redrawn.count(), 1) << c.name;
        redrawn.clear();
        ASSERT_TRUE(c.set()) << c.name;
        EXPECT_EQ(redrawn.count(), 0) << c.name << ": the same value again changes nothing";
    }
    EXPECT_EQ(document.offsetRow(AddressDocument::Pt, 7), QStringLiteral("1.5"));
    EXPECT_EQ(document.TextIchi(0), QStringLiteral("1.5"));  // the current paper's row is the current offset
    EXPECT_FLOAT_EQ(document.FontScale(), 1.25f);            // "大" on an envelope
}

TEST_F(AddressDocumentTest, RefusedValuesChangeNothing)
{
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
    document.selectDirection(0);
    const struct {
        int chosen;
        int taken;
    } cases[] = {{3, 2}, {5, 4}, {13, 0}, {14, 0}};
    for (const auto& c : cases) {
        prompter.clear();
        document.setPaper(9);
        document.setPaper(c.chosen);
        EXPECT_EQ(document.paperIndex(), c.taken) << c.chosen;
        ASSERT_EQ(prompter.questions().size(), 1) << c.chosen;
        EXPECT_EQ(prompter.questions()[0].icon, Prompter::Icon::Warning);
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
    EXPECT_EQ(document.preparedSheet().addressee[4].Caption(), QStringLiteral("山田太郎　様"));
    EXPECT_FLOAT_EQ(document.preparedSheet().previewOffsets.SenderOffsetMm, -14);

    RecordingSurface page(engine);
    document.composeOn(page);
    bool named = false;
    for (const auto& record : page.records())
        named = named || record.text == QStringLiteral("山田太郎　様");
    EXPECT_TRUE(named) << page.dump().toStdString();
}

}  // namespace
