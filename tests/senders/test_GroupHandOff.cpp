/*
 * Checks GroupHandOff, which reads the pimb5.sys hand-over file the address book writes into the
 * data folder, once the version marker is present. For one address, it fills the AddressDocument's
 * inputs. For a group, it loads the "■" entry files of the group's folder under Pimb_Data, in
 * folder order or in the order list's order. previous and next then step round that order,
 * wrapping at both ends and updating a "プレビュー：i/n" counter. Failures return an Error or ask
 * through the ScriptedPrompter. takeOverQuietly returns an Error and asks nothing.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/TextFile.h"
#include "document/AddressDocument.h"
#include "platform/text/PangoTextEngine.h"
#include "senders/GroupHandOff.h"
#include "suite/AddressRecord.h"
#include "suite/HandOverFile.h"
#include "suite/SuiteNames.h"
#include "support/GroupFiles.h"
#include "support/ScriptedPrompter.h"

namespace quenby {
namespace {

using BatchSource = HandOverFile::BatchSource;

// The name lands in the field the document shows as Text1(4), which shownName reads back.
AddressRecord RecordNamed(const QString& name)
{
    return test::GroupFiles::record(name);
}

class GroupHandOffTest : public ::testing::Test {
public:
    // Members are built in declaration order, so the engine and prompter exist before the document
    // takes them, and the document exists before the hand-off takes it.
    GroupHandOffTest() : document(engine, prompter), handOff(document, prompter) {}

    // Each test starts with a drawing-enabled document pointed at the data folder and with the
    // version marker written, so takeOver passes its version check unless a test removes the
    // marker.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
        document.setDataFolder(dataFolder());
        document.enableDrawing(AddressDocument::Activation::Quiet);
        writeMarker();
    }

    QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }
    // Ends with '/', so the suite's relative paths such as "Pimb_Data/Gro7" are appended directly.
    QString suiteRoot() const { return dir.path() + QLatin1Char('/'); }
    // The folder the default group " 07" resolves to: blanks and the leading zero are dropped,
    // giving "Gro7".
    QString groupFolder() const { return suiteRoot() + QStringLiteral("Pimb_Data/Gro7"); }
    // Opening for writing creates an empty marker; only its presence is checked.
    void writeMarker() const
    {
        QFile marker(dataFolder() + QLatin1Char('/') + SuiteNames::versionMarker());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    // Writes pimb5.sys with a record named "手渡し", then overwrites the first line with the source
    // number and the second with the group. Unknown has no lines of its own, so they are built as
    // for one address and the first line is set to "5". WriteTextFile returns a falsy value on
    // success.
    void handOver(BatchSource source, const QString& group = QStringLiteral(" 07")) const
    {
        // The number as the address book may write it: blanks and a leading zero.
        QStringList lines = HandOverFile::lines({source == BatchSource::Unknown ? BatchSource::OneAddress : source,
                                                 QString(), RecordNamed(QStringLiteral("手渡し"))});
        lines[0] = source == BatchSource::Unknown ? QStringLiteral("5") : QString::number(int(source));
        lines[1] = group;
        ASSERT_FALSE(WriteTextFile(dataFolder() + QStringLiteral("/pimb5.sys"), lines, Unmappable::Question));
    }
    void addEntry(const QString& fileName, const QString& name) const
    {
        ASSERT_TRUE(QDir().mkpath(groupFolder()));
        ASSERT_FALSE(RecordNamed(name).writeFile(groupFolder() + QLatin1Char('/') + fileName));
    }
    void writeOrderList(const QStringList& names) const
    {
        // The order list lives in the data folder, not in the group folder.
        ASSERT_FALSE(OrderList::write(dataFolder() + QLatin1Char('/') + OrderList::kFileName, names));
    }
    // Field 4 of the document's inputs, where each record's name is shown.
    QString shownName() const { return document.Text1(4); }

    QTemporaryDir dir;
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
    GroupHandOff handOff;
};

TEST_F(GroupHandOffTest, OneAddressStaysInTheInputsWithTheAddresseeTicked)
{
    // The tick is cleared first, so the Ticked state checked below can only come from takeOver.
    document.setCheckS(0, int(Tick::Clear));
    handOver(BatchSource::OneAddress);
    EXPECT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::OneAddress);
    EXPECT_EQ(shownName(), QStringLiteral("手渡し"));
    EXPECT_EQ(document.blockTick(0), Tick::Ticked);
    EXPECT_FALSE(handOff.isGroup());
}

TEST_F(GroupHandOffTest, ANumberTheAddressBookNeverWritesIsTakenAsOneAddress)
{
    // A group entry exists, yet the unknown source number still leads to one address rather than a
    // group.
    addEntry(QStringLiteral("■a"), QStringLiteral("甲"));
    handOver(BatchSource::Unknown);
    EXPECT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::OneAddress);
    EXPECT_EQ(shownName(), QStringLiteral("手渡し"));
}

TEST_F(GroupHandOffTest, AGroupInFolderOrderShowsItsFirstEntryAndWrapsAround)
{
    // Entries are created out of order, and one file without the "■" mark is added. The listing
    // below is sorted by name and leaves the unmarked file out.
    addEntry(QStringLiteral("■b"), QStringLiteral("乙"));
    addEntry(QStringLiteral("■a"), QStringLiteral("甲"));
    addEntry(QStringLiteral("■c"), QStringLiteral("丙"));
    addEntry(QStringLiteral("x-not-an-entry"), QStringLiteral("外"));
    handOver(BatchSource::GroupInFolderOrder);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    EXPECT_EQ(handOff.FileG(), (QStringList{QStringLiteral("■a"), QStringLiteral("■b"), QStringLiteral("■c")}));
    EXPECT_EQ(handOff.groupFolder(), groupFolder());
    EXPECT_EQ(shownName(), QStringLiteral("甲"));
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：1/3"));

    // previous and next return an empty optional on success. Stepping back from place 1 wraps to
    // 3/3, and next from 3 wraps to 1.
    EXPECT_FALSE(handOff.previous());
    EXPECT_EQ(shownName(), QStringLiteral("丙"));
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：3/3"));
    EXPECT_FALSE(handOff.next());
    EXPECT_EQ(shownName(), QStringLiteral("甲"));
    EXPECT_FALSE(handOff.next());
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：2/3"));
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(GroupHandOffTest, WithOneEntryPreviousAndNextStayOnIt)
{
    addEntry(QStringLiteral("■a"), QStringLiteral("甲"));
    handOver(BatchSource::GroupInFolderOrder);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    // Calls previous and then next through member pointers. With a single entry, each wraps onto
    // the same place.
    for (auto step : {&GroupHandOff::previous, &GroupHandOff::next}) {
        EXPECT_FALSE((handOff.*step)());
        EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：1/1"));
        EXPECT_EQ(shownName(), QStringLiteral("甲"));
    }
}

TEST_F(GroupHandOffTest, AGroupInListOrderCountsPlacesOfTheListAndShowsANameWithoutMarkEmpty)
{
    addEntry(QStringLiteral("■a"), QStringLiteral("甲"));
    addEntry(QStringLiteral("■b"), QStringLiteral("乙"));
    addEntry(QStringLiteral("■c"), QStringLiteral("丙"));
    // The list names four places but the folder holds three entries, so the list is cut to three
    // and "■b" is never reached. "空き" has no "■" mark and names no entry.
    writeOrderList({QStringLiteral("■c"), QStringLiteral("■a"), QStringLiteral("空き"), QStringLiteral("■b")});
    handOver(BatchSource::GroupInListOrder);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    // As many names as the folder holds entries.
    EXPECT_EQ(handOff.ListNarabi(), (QStringList{QStringLiteral("■c"), QStringLiteral("■a"), QStringLiteral("空き")}));
    EXPECT_EQ(shownName(), QStringLiteral("丙"));
    EXPECT_FALSE(handOff.next());
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：2/3"));
    EXPECT_EQ(shownName(), QStringLiteral("甲"));
    EXPECT_FALSE(handOff.next());
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：3/3"));
    // The place without an entry shows empty inputs, not the previous entry's values.
    EXPECT_EQ(shownName(), QString());
    EXPECT_EQ(document.Text1(0), QString());
}

TEST_F(GroupHandOffTest, AShortOrderListIsFollowedByTheEntriesItDoesNotNameInFolderOrder)
{
    addEntry(QStringLiteral("■a"), QStringLiteral("甲"));
    addEntry(QStringLiteral("■b"), QStringLiteral("乙"));
    addEntry(QStringLiteral("■c"), QStringLiteral("丙"));
    addEntry(QStringLiteral("■d"), QStringLiteral("丁"));
    writeOrderList({QStringLiteral("■c"), QStringLiteral("■a")});
    handOver(BatchSource::GroupInListOrder);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    // The listed entries come first in list order, then the unlisted "■b" and "■d" in folder
    // order, making four places.
    EXPECT_EQ(handOff.ListNarabi(),
              (QStringList{QStringLiteral("■c"), QStringLiteral("■a"), QStringLiteral("■b"), QStringLiteral("■d")}));
    EXPECT_EQ(handOff.size(), 4);
    EXPECT_EQ(shownName(), QStringLiteral("丙"));
    // Stepping walks the same order, wrapping at its end.
    EXPECT_FALSE(handOff.previous());
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：4/4"));
    EXPECT_EQ(shownName(), QStringLiteral("丁"));
    EXPECT_FALSE(handOff.previous());
    EXPECT_EQ(shownName(), QStringLiteral("乙"));
    EXPECT_FALSE(handOff.next());
    EXPECT_FALSE(handOff.next());
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：1/4"));
    EXPECT_EQ(shownName(), QStringLiteral("丙"));
}

TEST_F(GroupHandOffTest, WithoutAnOrderListAGroupInListOrderTakesTheFolderOrder)
{
    addEntry(QStringLiteral("■b"), QStringLiteral("乙"));
    addEntry(QStringLiteral("■a"), QStringLiteral("甲"));
    handOver(BatchSource::GroupInListOrder);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    // With no order list, the folder's sorted order is used and filled into ListNarabi.
    EXPECT_EQ(handOff.ListNarabi(), (QStringList{QStringLiteral("■a"), QStringLiteral("■b")}));
    EXPECT_EQ(shownName(), QStringLiteral("甲"));
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：1/2"));
}

// The address book deleted an entry and handed the group over again: the group is read anew,
// nothing of the earlier hand-over stays.
TEST_F(GroupHandOffTest, ASecondHandOverReadsTheGroupAnew)
{
    addEntry(QStringLiteral("■a"), QStringLiteral("甲"));
    addEntry(QStringLiteral("■b"), QStringLiteral("乙"));
    addEntry(QStringLiteral("■c"), QStringLiteral("丙"));
    writeOrderList({QStringLiteral("■c"), QStringLiteral("■b"), QStringLiteral("■a")});
    handOver(BatchSource::GroupInListOrder);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    ASSERT_FALSE(handOff.next());
    ASSERT_EQ(shownName(), QStringLiteral("乙"));

    // One entry and the order list are removed, and the group is handed over again in folder
    // order.
    ASSERT_TRUE(QFile::remove(groupFolder() + QStringLiteral("/■b")));
    ASSERT_TRUE(QFile::remove(dataFolder() + QLatin1Char('/') + OrderList::kFileName));
    handOver(BatchSource::GroupInFolderOrder);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    EXPECT_EQ(handOff.FileG(), (QStringList{QStringLiteral("■a"), QStringLiteral("■c")}));
    // The list order from the first hand-over does not carry over.
    EXPECT_TRUE(handOff.ListNarabi().isEmpty());
    EXPECT_EQ(shownName(), QStringLiteral("甲"));
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：1/2"));
    EXPECT_FALSE(handOff.next());
    EXPECT_EQ(shownName(), QStringLiteral("丙"));

    // Then one address: no group is left to step through, and the counter is told so.
    QStringList counters;
    // Records the counter each time the selection changes. A single call with an empty counter
    // shows the group was dropped and its change announced.
    handOff.onSelectionChanged([&] { counters << handOff.counter(); });
    handOver(BatchSource::OneAddress);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::OneAddress);
    EXPECT_EQ(counters, QStringList{QString()});
    EXPECT_FALSE(handOff.isGroup());
    EXPECT_EQ(handOff.size(), 0);
    EXPECT_EQ(handOff.counter(), QString());
    EXPECT_FALSE(handOff.next());
    EXPECT_EQ(shownName(), QStringLiteral("手渡し"));
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(GroupHandOffTest, AnOrderListNeverReachesOutsideTheGroupFolder)
{
    addEntry(QStringLiteral("■a"), QStringLiteral("甲"));
    addEntry(QStringLiteral("■b"), QStringLiteral("乙"));
    // A record outside the group, named so that a joined path would reach it.
    ASSERT_TRUE(QDir().mkpath(suiteRoot() + QStringLiteral("Pimb_Data/Gro7/■x")));
    ASSERT_FALSE(RecordNamed(QStringLiteral("外")).writeFile(suiteRoot() + QStringLiteral("Pimb_Data/outside")));
    writeOrderList({QStringLiteral("■a"), QStringLiteral("■x/../../outside")});
    handOver(BatchSource::GroupInListOrder);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    // Stepping to that place fails with ReadEntry, and the selection and counter stay on the first
    // entry.
    const std::optional<Error> error = handOff.next();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what, Error::What::ReadEntry);
    EXPECT_EQ(shownName(), QStringLiteral("甲"));
    EXPECT_EQ(handOff.counter(), QStringLiteral("プレビュー：1/2"));
}

TEST_F(GroupHandOffTest, AnEntryGoneSinceTheListingIsReportedAndTheInputsKeepTheirAddress)
{
    addEntry(QStringLiteral("■a"), QStringLiteral("甲"));
    addEntry(QStringLiteral("■b"), QStringLiteral("乙"));
    handOver(BatchSource::GroupInFolderOrder);
    ASSERT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    // The file is removed after the listing, so next finds it gone.
    ASSERT_TRUE(QFile::remove(groupFolder() + QStringLiteral("/■b")));
    const std::optional<Error> error = handOff.next();
    ASSERT_TRUE(error);
    // The error names the full path of the missing entry, and the selection stays at place 0.
    EXPECT_EQ(error->subject, groupFolder() + QStringLiteral("/■b"));
    EXPECT_EQ(shownName(), QStringLiteral("甲"));
    EXPECT_EQ(handOff.selected(), 0);
}

TEST_F(GroupHandOffTest, WithoutTheVersionMarkerTheProgramEndsWithoutReadingTheHandOver)
{
    ASSERT_TRUE(QFile::remove(dataFolder() + QLatin1Char('/') + SuiteNames::versionMarker()));
    handOver(BatchSource::OneAddress);
    for (const auto answer : {Prompter::Answer::Yes, Prompter::Answer::No}) {
        prompter.queueAnswer(answer);
        // The flag starts opposite to the expected result, so the check below proves takeOver
        // wrote it. Yes asks for the home page, No does not.
        bool openHomePage = answer == Prompter::Answer::No;
        EXPECT_EQ(handOff.takeOver(dataFolder(), suiteRoot(), &openHomePage), GroupHandOff::TakeOver::EndProgram);
        EXPECT_EQ(openHomePage, answer == Prompter::Answer::Yes);
        EXPECT_TRUE(prompter.questions().last().text.contains(QStringLiteral("Pimbrelのバージョンが違います")));
    }
    // The hand-over file was never read, so its record's name never reached the inputs.
    EXPECT_EQ(shownName(), QString());
}

TEST_F(GroupHandOffTest, AMissingHandOverFileIsReportedAndTheProgramStartsAsUsual)
{
    // The missing file is reported with one prompt naming pimb5.sys.
    EXPECT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::NoHandOverFile);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_TRUE(prompter.questions().first().text.contains(QStringLiteral("pimb5.sys")));
}

TEST_F(GroupHandOffTest, AGroupWithoutEntriesSelectsNothing)
{
    // No entries or group folder are created. Non-quietly, this still counts as a group, but it
    // has no size or counter, and the inputs show the hand-over record.
    handOver(BatchSource::GroupInFolderOrder);
    EXPECT_EQ(handOff.takeOver(dataFolder(), suiteRoot()), GroupHandOff::TakeOver::Group);
    EXPECT_EQ(handOff.size(), 0);
    EXPECT_EQ(handOff.counter(), QString());
    EXPECT_FALSE(handOff.next());
    EXPECT_EQ(shownName(), QStringLiteral("手渡し"));
}

TEST_F(GroupHandOffTest, TheQuietTakeOverNamesWhatIsMissing)
{
    struct Case {
        const char* what;
        std::function<void(GroupHandOffTest&)> arrange;
        Error::What expected;
    };
    // Each case names what it removes or leaves out and the Error::What the quiet take-over must
    // return for it.
    const Case cases[] = {
        {"no marker", [](GroupHandOffTest& t) {
             QFile::remove(t.dataFolder() + QLatin1Char('/') + SuiteNames::versionMarker());
             t.handOver(BatchSource::GroupInFolderOrder);
         }, Error::What::NoVersionMarker},
        {"no hand-over file", [](GroupHandOffTest&) {}, Error::What::NoHandOverFile},
        {"no group folder", [](GroupHandOffTest& t) { t.handOver(BatchSource::GroupInFolderOrder, QStringLiteral("8")); },
         Error::What::NoGroup},
        {"empty group", [](GroupHandOffTest& t) {
             QDir().mkpath(t.groupFolder());
             t.handOver(BatchSource::GroupInFolderOrder);
         }, Error::What::EmptyGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marker, the hand-over file and all of Pimb_Data are reset before each case. A fresh
        // GroupHandOff keeps one case's state out of the next.
        writeMarker();
        QFile::remove(dataFolder() + QStringLiteral("/pimb5.sys"));
        QDir(suiteRoot() + QStringLiteral("Pimb_Data")).removeRecursively();
        c.arrange(*this);
        GroupHandOff quiet(document, prompter);
        const std::optional<Error> error = quiet.takeOverQuietly(dataFolder(), suiteRoot());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->what, c.expected);
    }
    // Across all four cases the quiet take-over asked nothing.
    EXPECT_TRUE(prompter.questions().isEmpty());
}

}  // namespace
}  // namespace quenby
