// The address book's store: groups and their list, entries as address records in the group
// folders, the order by hand, the first start, and damaged files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "apps/pimbr/AddressBook.h"
#include "apps/pimbr/GroupFile.h"
#include "suite/HandOverFile.h"
#include "suite/SuiteNames.h"
#include "support/TinyTmpfs.h"

namespace quenby::pimbr {
namespace {

// Builds a record with only fields 0, 1 and 4 set (postal code, a fixed address, a name), so two
// calls with the same arguments compare equal and a test can match a stored entry against a fresh
// one.
AddressRecord person(const QString& code, const QString& name)
{
    AddressRecord record;
    record.values[0] = code;
    record.values[1] = QStringLiteral("東京都千代田区千代田1-1");
    record.values[4] = name;
    return record;
}

// Returns void because gtest's ASSERT_TRUE may only be used in a function returning void; a failed
// open ends this helper, not the calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // WriteOnly truncates, so an existing file is overwritten with exactly these bytes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class AddressBookTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        // The suite root keeps its trailing slash because the book's shared paths are joined onto
        // it directly, e.g. suiteRoot + "Pimb_Data/...".
        suiteRoot = temporary.path() + QStringLiteral("/share/");
        dataFolder = temporary.path() + QStringLiteral("/share/Quenby");
        // The data folder must exist before open(), which writes its marker file into it.
        ASSERT_TRUE(QDir().mkpath(dataFolder));
    }
    // With a problems pointer, the caller receives open()'s complaints and checks them itself;
    // without one, any complaint fails the test and is printed line by line.
    AddressBook openBook(QStringList* problems = nullptr)
    {
        AddressBook book(suiteRoot, dataFolder);
        const QStringList found = book.open();
        if (problems)
            *problems = found;
        else
            EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        return book;
    }

    QTemporaryDir temporary;
    QString suiteRoot;
    QString dataFolder;
};

// A first open() on empty folders creates both shared sender folders under Pimb_Data and a marker
// file in the data folder, named with the suite's major version.
TEST_F(AddressBookTest, FirstStartMakesTheSharedFoldersAndTheMarker)
{
    openBook();
    EXPECT_TRUE(QFileInfo(suiteRoot + QStringLiteral("Pimb_Data/Quenby_差出人縦")).isDir());
    EXPECT_TRUE(QFileInfo(suiteRoot + QStringLiteral("Pimb_Data/Quenby_差出人横")).isDir());
    EXPECT_TRUE(QFileInfo::exists(dataFolder + QStringLiteral("/pimb") + SuiteNames::majorVersion() + QStringLiteral("L.ini")));
}

TEST_F(AddressBookTest, GroupsAreNumberedFoldersAndSurviveAReopening)
{
    AddressBook book = openBook();
    QString error;
    // Groups are numbered from 1 in the order they are added, so these two get 1 and 2.
    const auto friends = book.addGroup(QStringLiteral("友人"), &error);
    const auto work = book.addGroup(QStringLiteral("取引先"), &error);
    ASSERT_TRUE(friends && work) << error.toStdString();
    EXPECT_EQ(*friends, 1);
    EXPECT_EQ(*work, 2);
    // The book and the hand-over code must agree on where group 2's folder lies, since Quenby
    // finds the group through that path.
    EXPECT_EQ(book.groupFolder(2), HandOverFile::groupFolder(suiteRoot, QStringLiteral("2")));
    EXPECT_TRUE(QFileInfo(book.groupFolder(2)).isDir());
    // renameGroup, removeGroup and the other mutators here return a falsy value on success, hence
    // EXPECT_FALSE.
    EXPECT_FALSE(book.renameGroup(1, QStringLiteral("友人\tと家族")));
    EXPECT_FALSE(book.removeGroup(2));
    EXPECT_FALSE(QFileInfo::exists(book.groupFolder(2)));

    // Reopening reads the group list back from disk, so this checks what was saved, not the first
    // book's memory.
    const AddressBook again = openBook();
    ASSERT_EQ(again.groups().size(), 1);
    // The tab given to renameGroup comes back as a space, because the group list separates its
    // fields with tabs.
    EXPECT_EQ(again.groups()[0], (Group{1, QStringLiteral("友人 と家族"), false}));
}

TEST_F(AddressBookTest, EntriesAreRecordFilesInTheFolderOrderQuenbySorts)
{
    AddressBook book = openBook();
    QString error;
    const int number = *book.addGroup(QStringLiteral("友人"), &error);
    // Two records go in at once; the name of the first holds a comma, which must survive the
    // record file untouched.
    const auto names = book.addEntries(number, {person(QStringLiteral("100-0001"), QStringLiteral("山田,太郎")), person(QStringLiteral("060-0001"), QStringLiteral("佐藤花子"))}, &error);
    ASSERT_TRUE(names) << error.toStdString();
    // Entry files are named "■" plus a six-digit counter, from 000001 upward in the order added.
    EXPECT_EQ(*names, (QStringList{QStringLiteral("■000001"), QStringLiteral("■000002")}));

    // What Quenby reads from the folder is what was added, commas included.
    const auto first = AddressRecord::readFile(book.groupFolder(number) + QStringLiteral("/■000001"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->values[4], QStringLiteral("山田,太郎"));

    // loadEntries returns entries in folder order together with a list of problems; an empty list
    // means every file was read.
    const AddressBook::Loaded loaded = book.loadEntries(number);
    EXPECT_TRUE(loaded.problems.isEmpty());
    ASSERT_EQ(loaded.entries.size(), 2);
    EXPECT_EQ(loaded.entries[1].record, person(QStringLiteral("060-0001"), QStringLiteral("佐藤花子")));

    // Replacing rewrites the existing file under the same name, so the second entry changes in
    // place and the count stays 2.
    EXPECT_FALSE(book.replaceEntry(number, QStringLiteral("■000002"), person(QStringLiteral("060-0002"), QStringLiteral("佐藤次郎"))));
    EXPECT_EQ(book.loadEntries(number).entries[1].record.values[4], QStringLiteral("佐藤次郎"));
    // A name that would leave the folder is refused.
    EXPECT_TRUE(book.replaceEntry(number, QStringLiteral("■/../x"), person(QString(), QString())));
    EXPECT_TRUE(book.replaceEntry(number, QStringLiteral("../■x"), person(QString(), QString())));
}

TEST_F(AddressBookTest, HandOrderKeepsItsListAndTakesNewEntriesAtTheEnd)
{
    AddressBook book = openBook();
    QString error;
    const int number = *book.addGroup(QStringLiteral("順"), &error);
    // Three entries A, B and C; names[0..2] hold their file names in that order.
    const QStringList names = *book.addEntries(number, {person({}, QStringLiteral("A")), person({}, QStringLiteral("B")), person({}, QStringLiteral("C"))}, &error);
    // Setting a hand order, here C, A, B, also sets the group's handOrder flag.
    ASSERT_FALSE(book.setHandOrder(number, {names[2], names[0], names[1]}));
    EXPECT_TRUE(book.group(number)->handOrder);
    // An entry added to a group in hand order is appended after the listed names.
    const QStringList added = *book.addEntries(number, {person({}, QStringLiteral("D"))}, &error);
    // Removing A must also drop it from the order list, or a reopened book would list a file that
    // is gone.
    ASSERT_FALSE(book.removeEntries(number, {names[0]}));

    const AddressBook again = openBook();
    // After the reopen the order is C, B, D: A removed, D at the end.
    EXPECT_EQ(again.entryNames(number), (QStringList{names[2], names[1], added[0]}));
}

TEST_F(AddressBookTest, MoveAndCopyBetweenGroups)
{
    AddressBook book = openBook();
    QString error;
    const int from = *book.addGroup(QStringLiteral("元"), &error);
    const int to = *book.addGroup(QStringLiteral("先"), &error);
    const QStringList names = *book.addEntries(from, {person({}, QStringLiteral("A")), person({}, QStringLiteral("B"))}, &error);
    // Copy leaves A in the source group; move then takes B out of it.
    ASSERT_FALSE(book.copyEntries(from, {names[0]}, to));
    ASSERT_FALSE(book.moveEntries(from, {names[1]}, to));
    EXPECT_EQ(book.entryNames(from), QStringList{names[0]});
    // The target holds the copy first and the moved entry second, in the order the two calls were
    // made.
    const AddressBook::Loaded target = book.loadEntries(to);
    ASSERT_EQ(target.entries.size(), 2);
    EXPECT_EQ(target.entries[0].record.values[4], QStringLiteral("A"));
    EXPECT_EQ(target.entries[1].record.values[4], QStringLiteral("B"));
}

TEST_F(AddressBookTest, AFailedImportLeavesNothingBehind)
{
    AddressBook book = openBook();
    QString error;
    const int number = *book.addGroup(QStringLiteral("取込"), &error);
    // The third entry's name is taken by a folder, so its write fails.
    ASSERT_TRUE(QDir().mkpath(book.groupFolder(number) + QStringLiteral("/■000003")));
    // The import is all or nothing: the first two files, already written, must be removed again.
    const auto names = book.addEntries(number, {person({}, QStringLiteral("A")), person({}, QStringLiteral("B")), person({}, QStringLiteral("C"))}, &error);
    EXPECT_FALSE(names);
    EXPECT_FALSE(error.isEmpty());
    // An empty folder listing proves the rollback, not just the failed return value.
    EXPECT_TRUE(book.entryNames(number).isEmpty());
}

TEST(AddressBookFullDisk, AnImportThatDoesNotFitLeavesTheGroupAsItWas)
{
    // The macro sets up a small filesystem that is nearly full, so a large write runs out of
    // space.
    QUENBY_FULL_TMPFS(fs);
    // The book is built by hand here because it lives on the small filesystem rather than in the
    // fixture's folders.
    AddressBook book(fs.filePath(QStringLiteral("share")) + QLatin1Char('/'), fs.filePath(QStringLiteral("Quenby")));
    ASSERT_TRUE(QDir().mkpath(fs.filePath(QStringLiteral("Quenby"))));
    ASSERT_TRUE(book.open().isEmpty());
    QString error;
    const int number = *book.addGroup(QStringLiteral("大"), &error);
    // One entry that fits goes in first, so there is something the failed import must leave
    // intact.
    ASSERT_TRUE(book.addEntries(number, {person(QStringLiteral("100-0001"), QStringLiteral("先客"))}, &error));
    // Far more than 64 KiB of records.
    QList<AddressRecord> many;
    // 400 records, each holding a name and the fixed address, together exceed the free space.
    for (int i = 0; i < 400; ++i)
        many << person(QStringLiteral("100-0001"), QStringLiteral("宛先%1").arg(i));
    EXPECT_FALSE(book.addEntries(number, many, &error));
    // The error names the group folder, whose names begin with "Gro", so a user can tell which
    // group failed.
    EXPECT_TRUE(error.contains(QStringLiteral("Gro"))) << error.toStdString();
    EXPECT_EQ(book.entryNames(number), QStringList{QStringLiteral("■000001")});
    // Hidden files are listed too, so any temporary file left over from the failed write would
    // show here.
    EXPECT_EQ(QDir(book.groupFolder(number)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("■000001")});
}

TEST_F(AddressBookTest, ADamagedGroupListIsReportedWithItsLineAndTheFoldersStayVisible)
{
    openBook();
    // Group 4's folder exists on disk, so the one valid line of the list refers to a real folder.
    ASSERT_TRUE(QDir().mkpath(suiteRoot + QStringLiteral("Pimb_Data/Gro4")));
    // The header and the line for group 4 are valid; the third line has the non-numeric group
    // number "x".
    writeBytes(suiteRoot + QStringLiteral("Pimb_Data/pimbrGroups.txt"), "Pimbrel groups 1\n4\tfolder\t家族\nx\tfolder\t壊\n");
    QStringList problems;
    const AddressBook book = openBook(&problems);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("pimbrGroups.txt"))) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral(" 3 行目"))) << problems[0].toStdString();
    // The damaged line is dropped but the lines before it still load, so group 4 stays visible.
    ASSERT_EQ(book.groups().size(), 1);
    EXPECT_EQ(book.groups()[0].name, QStringLiteral("家族"));
}

TEST_F(AddressBookTest, ADamagedEntryIsReportedWithFileAndLine)
{
    AddressBook book = openBook();
    QString error;
    const int number = *book.addGroup(QStringLiteral("壊"), &error);
    ASSERT_TRUE(book.addEntries(number, {person({}, QStringLiteral("A"))}, &error));
    // A line far longer than any record holds.
    writeBytes(book.groupFolder(number) + QStringLiteral("/■000002"), "100-0001\r\n" + QByteArray(2 * 1024 * 1024, 'x') + "\r\n");
    const AddressBook::Loaded loaded = book.loadEntries(number);
    // The good entry ■000001 still loads beside the damaged one; the damage is only reported.
    EXPECT_EQ(loaded.entries.size(), 1);
    ASSERT_EQ(loaded.problems.size(), 1);
    EXPECT_TRUE(loaded.problems[0].contains(QStringLiteral("■000002"))) << loaded.problems[0].toStdString();
    EXPECT_TRUE(loaded.problems[0].contains(QStringLiteral(" 2 行目"))) << loaded.problems[0].toStdString();
}

TEST(GroupFileTest, DamageIsNamedByLine)
{
    // Each case pairs a damaged group list with the line its error must name.
    const struct {
        QByteArray bytes;
        int line;
    } cases[] = {
        {"something else\n", 1},
        {"Pimbrel groups 1\n1\tfolder\n", 2},
        {"Pimbrel groups 1\n1\tfolder\ta\n0\tfolder\tb\n", 3},
        {"Pimbrel groups 1\n1\tfolder\ta\n1\thand\tb\n", 3},
        {"Pimbrel groups 1\n\n2\tsorted\tb\n", 3},
        {"Pimbrel groups 1\n1\tfolder\t\xff\n", 2},
        {"Pimbrel groups 1\n１\tfolder\ta\n", 2},
    };
    for (const auto& c : cases) {
        // The file name passed in is used only to word the error message.
        const GroupFile::Parsed parsed = GroupFile::parse(c.bytes, QStringLiteral("g.txt"));
        ASSERT_TRUE(parsed.error) << c.bytes.toStdString();
        EXPECT_TRUE(parsed.error->contains(QStringLiteral("「g.txt」の %1 行目").arg(c.line))) << parsed.error->toStdString();
    }
    // The serialized list must parse back to equal groups, with a two-digit number and a
    // hand-order group among them.
    const QList<Group> groups{{1, QStringLiteral("友人"), false}, {12, QStringLiteral("取引先"), true}};
    const GroupFile::Parsed parsed = GroupFile::parse(GroupFile::serialize(groups), QStringLiteral("g.txt"));
    EXPECT_FALSE(parsed.error);
    EXPECT_EQ(parsed.groups, groups);
}

TEST(GroupFileTest, AnOrderListTakesEachEntryThereIsOnce)
{
    // The entries actually present in the folder, in folder order.
    const QStringList present{QStringLiteral("■1"), QStringLiteral("■2"), QStringLiteral("■3")};
    // Each case gives the bytes of an order list and the order it must produce.
    const struct {
        QByteArray list;
        QStringList order;
    } cases[] = {
        {QStringLiteral("■3\n■1\n").toUtf8(), {QStringLiteral("■3"), QStringLiteral("■1"), QStringLiteral("■2")}},
        {QStringLiteral("■2\r\n■2\n../x\n■9\n").toUtf8(), {QStringLiteral("■2"), QStringLiteral("■1"), QStringLiteral("■3")}},
        {"", present},
        {"\xff\xfe\n", present},
    };
    // Listed names come first in list order, each at most once; names not present (such as "../x"
    // or ■9) and repeats are skipped; CRLF line ends are read; the remaining present names follow
    // in folder order. Example: "■3\n■1" gives ■3, ■1, then ■2. An empty or undecodable list
    // yields folder order.
    for (const auto& c : cases)
        EXPECT_EQ(GroupFile::applyOrder(c.list, present), c.order) << c.list.toStdString();
}

}  // namespace
}  // namespace quenby::pimbr
