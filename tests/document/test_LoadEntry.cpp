// Loading a whole addressee or sender is one edit: every changed value is announced and the
// sheet is laid out once. The layouts are counted where the document prepares the sheet.
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

#include "base/FullWidth.h"
#include "document/AddressDocument.h"
#include "platform/text/PangoTextEngine.h"
#include "support/NoticeLog.h"
#include "support/ScriptedPrompter.h"

using namespace quenby;

namespace {

// Sample entries: six addressee lines with two honorifics, and six sender lines whose fifth is
// empty, which the sender test relies on when it checks the announced lines.
const std::array<QString, 6> kAddressee{QStringLiteral("105-0011"), QStringLiteral("東京都港区芝公園4-2-8"),
                                        QStringLiteral("東京タワー3階"), QStringLiteral("総務部"),
                                        QStringLiteral("株式会社東京タワー"), QStringLiteral("山田太郎")};
const std::array<QString, 2> kHonorifics{QStringLiteral("御中"), QStringLiteral("殿")};
const std::array<QString, 6> kSender{QStringLiteral("〒100-0001"), QStringLiteral("東京都千代田区千代田1-1"),
                                     QStringLiteral("千代田ハイツ101"), QStringLiteral("鈴木一郎"), QString(),
                                     QStringLiteral("電話03-1234-5678")};

// The parameter is the direction passed to selectDirection, 0 or 1, so every test here runs in
// both.
class LoadEntryTest : public ::testing::TestWithParam<int> {
protected:
    LoadEntryTest() : document(engine, prompter)
    {
        // The preparer still returns PrepareSheet's result but counts each call, so layouts counts
        // every layout the document makes.
        document.setSheetPreparer([this](const AddressSheet& sheet, double senderOffsetMm, const TextEngine& e) {
            ++layouts;
            return PrepareSheet(sheet, senderOffsetMm, e);
        });
        document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
        document.selectFont(0);
        document.selectDirection(GetParam());
        document.enableDrawing(AddressDocument::Activation::Quiet);
        // Start-up, font, direction and enabling drawing may lay out on their own; the count is
        // reset so each test sees only its own layouts.
        layouts = 0;
    }

    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
    int layouts = 0;
};

TEST_P(LoadEntryTest, AWholeAddresseeIsOneNoticeNamingEveryValueAndLaidOutOnce)
{
    test::NoticeLog notices(document);
    document.loadAddressee(kAddressee, kHonorifics);

    EXPECT_EQ(layouts, 1);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.naming(AddressDocument::SheetPrepared), 1);
    // named(mask) gives the flags of the notices that fall inside mask; getting the whole mask
    // back means every addressee line was announced in that one notice, and likewise both
    // honorifics below.
    EXPECT_EQ(notices.named(AddressDocument::AddresseeLines), AddressDocument::AddresseeLines);
    EXPECT_EQ(notices.named(AddressDocument::Honorifics), AddressDocument::Honorifics);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(document.Text1(i), kAddressee[size_t(i)]) << i;
    EXPECT_EQ(document.ComboKeisyou(1), QStringLiteral("殿"));
    // The one layout saw the whole entry.
    EXPECT_EQ(document.preparedSheet().addressee[4].Caption(), QStringLiteral("株式会社東京タワー　御中"));
    EXPECT_EQ(document.preparedSheet().addressee[5].Caption(), QStringLiteral("山田太郎　殿"));

    // The same entry again changes nothing; another differing in one line lays out once more.
    document.loadAddressee(kAddressee, kHonorifics);
    EXPECT_EQ(layouts, 1);
    std::array<QString, 6> next = kAddressee;
    next[5] = QStringLiteral("山田花子");
    notices.clear();
    document.loadAddressee(next, kHonorifics);
    EXPECT_EQ(layouts, 2);
    ASSERT_EQ(notices.count(), 1);
    // Only the sixth line differs, so the notice names addresseeLine(5) and no honorific.
    EXPECT_EQ(notices.named(AddressDocument::AddresseeLines | AddressDocument::Honorifics),
              AddressDocument::Changes(AddressDocument::addresseeLine(5)));
}

TEST_P(LoadEntryTest, AWholeSenderIsLaidOutOnce)
{
    test::NoticeLog notices(document);
    document.loadSender(kSender);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.named(AddressDocument::SenderLines), AddressDocument::Changes(AddressDocument::SenderLines) & ~AddressDocument::Changes(AddressDocument::senderLine(4)))
        << "the empty fifth line was empty before";
    EXPECT_EQ(document.Text2(3), QStringLiteral("鈴木一郎"));
    EXPECT_FALSE(document.preparedSheet().sender[3].Caption().isEmpty());
}

TEST_P(LoadEntryTest, TheSettersLayOutOncePerValue)
{
    // The counting seam sees every layout: one entry typed value by value lays out eight times.
    for (int i = 0; i < 6; ++i)
        document.setText1(i, kAddressee[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        document.setComboKeisyou(i, kHonorifics[size_t(i)]);
    // Six lines and two honorifics, each a change, give 6 + 2 = 8 layouts, against the single one
    // of loadAddressee.
    EXPECT_EQ(layouts, 8);
}

TEST_P(LoadEntryTest, LoadedTextsLoseTheirLineBreaksAsTypedOnesDo)
{
    std::array<QString, 6> pasted = kAddressee;
    pasted[1] = QStringLiteral("東京都\r\n港区");
    pasted[3] = QStringLiteral("総務部\n管理課");
    document.loadAddressee(pasted, kHonorifics);
    // A CRLF pair is removed outright, joining the two parts with nothing between them.
    EXPECT_EQ(document.Text1(1), QStringLiteral("東京都港区"));
    EXPECT_EQ(document.Text1(3), QStringLiteral("総務部\n管理課")) << "a lone line feed asks for a second column";
}

INSTANTIATE_TEST_SUITE_P(Directions, LoadEntryTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Vertical" : "Horizontal"; });

TEST(LoadEntry, BeforeDrawingStartsNothingIsLaidOut)
{
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document(engine, prompter);
    int layouts = 0;
    document.setSheetPreparer([&](const AddressSheet& sheet, double offset, const TextEngine& e) {
        ++layouts;
        return PrepareSheet(sheet, offset, e);
    });
    document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
    document.loadAddressee(kAddressee, kHonorifics);
    document.loadSender(kSender);
    // Before enableDrawing the loads only store the texts; the one layout made at enabling covers
    // both entries.
    EXPECT_EQ(layouts, 0);
    EXPECT_EQ(document.Text1(4), kAddressee[4]);
    document.enableDrawing(AddressDocument::Activation::Quiet);
    EXPECT_EQ(layouts, 1);
}

}  // namespace

namespace {

// The entry n of a group, differing from every other in its name.
std::array<QString, 6> GroupEntry(int n)
{
    // Copies the sample and changes only the sixth line, so consecutive group entries differ in
    // exactly one line.
    std::array<QString, 6> entry = kAddressee;
    entry[5] = QStringLiteral("山田%1郎").arg(n);
    return entry;
}

}  // namespace

TEST_P(LoadEntryTest, APausedPreviewIsDrawnOnceWhenTheBatchEnds)
{
    test::NoticeLog notices(document);
    const auto prepared = [&] { return notices.naming(AddressDocument::SheetPrepared); };
    {
        // The outer pause holds back the SheetPrepared notice until it is destroyed at its closing
        // brace; the inner pauses end after each load without releasing it.
        const AddressDocument::PreviewPause pause(document);
        for (int n = 1; n <= 5; ++n) {
            {
                // A pause inside a pause ends nothing.
                const AddressDocument::PreviewPause inner(document);
                document.loadAddressee(GroupEntry(n), kHonorifics);
            }
            // A pause holds back only the preview notice: the sheet is still laid out once per
            // entry, so n entries give n layouts.
            EXPECT_EQ(layouts, n) << "each entry is laid out for its print";
            // The caption is expected to hold the entry number in full-width digits, so the check
            // converts it before searching.
            EXPECT_TRUE(document.preparedSheet().addressee[5].Caption().contains(ToFullWidth(QString::number(n))));
        }
        EXPECT_EQ(prepared(), 0) << "no preview is drawn per entry";
        EXPECT_EQ(notices.naming(AddressDocument::addresseeLine(5)), 5) << "the inputs still show each entry";
        EXPECT_TRUE(document.previewPaused());
    }
    EXPECT_FALSE(document.previewPaused());
    EXPECT_EQ(prepared(), 1) << "the preview shows the last entry when the batch ends";

    // A pause without a layout draws nothing at its end; after it every layout draws again.
    { const AddressDocument::PreviewPause idle(document); }
    EXPECT_EQ(prepared(), 1);
    document.loadAddressee(GroupEntry(6), kHonorifics);
    EXPECT_EQ(prepared(), 2);
}
