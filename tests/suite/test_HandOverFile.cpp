/*
 * Checks the hand-over file, which is CP932 text. Its first two lines give the batch source and
 * the group number, and an address record follows in the record's own format. The file also checks
 * where a group's folder lies under the shared root. It covers reading and writing the order list
 * of entry names, and the suite's version marker name.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Cp932.h"
#include "suite/HandOverFile.h"
#include "suite/SuiteNames.h"
#include "support/FileBytes.h"

namespace quenby {
namespace {

QByteArray Cp932Text(const QString& text)
{
    return EncodeCp932(text, Unmappable::Question);
}

class HandOverFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(HandOverFileTest, ReadsTheSourceTheGroupAndTheFirstRecord)
{
    using Source = HandOverFile::BatchSource;
    struct Case {
        const char* line1;
        const char* line2;
        Source source;
        const char* group;
    };
    // First line: 0 is one address, 1 is a group in folder order, 2 is a group in list order, and
    // anything else is unknown. Blanks are trimmed, a fraction such as 2.4 gives 2, and an empty
    // line gives 0. The group line is read as a number and kept as plain digits, so " 007 " gives
    // "7" and "1e3" gives "1000". Text that is no number, such as "../../etc", gives "0".
    const Case cases[] = {
        {"0", "1", Source::OneAddress, "1"},
        {"1", "12", Source::GroupInFolderOrder, "12"},
        {" 2 ", " 007 ", Source::GroupInListOrder, "7"},
        {"2.4", "3.0", Source::GroupInListOrder, "3"},
        {"", "", Source::OneAddress, "0"},
        {"3", "4", Source::Unknown, "4"},
        {"-1", "-5", Source::Unknown, "-5"},
        {"256", "1e3", Source::Unknown, "1000"},
        {"1", "../../etc", Source::GroupInFolderOrder, "0"},
    };
    for (const Case& c : cases) {
        test::WriteFileBytes(path(HandOverFile::kFileName),
                             Cp932Text(QStringLiteral("%1\r\n%2\r\n100-0001\r\n東京都#$%&港区\r\n\r\n\r\n山田太郎\r\n\r\n[TextEnd]\r\n-\r\n\r\n")
                                           .arg(QString::fromUtf8(c.line1), QString::fromUtf8(c.line2))));
        const auto contents = HandOverFile::read(path(HandOverFile::kFileName));
        ASSERT_TRUE(contents.has_value()) << c.line1;
        EXPECT_EQ(contents->source, c.source) << c.line1;
        EXPECT_EQ(contents->group, QString::fromUtf8(c.group)) << c.line2;
        EXPECT_EQ(contents->record.values[1], QStringLiteral("東京都,港区"));
        EXPECT_EQ(contents->record.values[4], QStringLiteral("山田太郎"));
        EXPECT_EQ(contents->record.honorifics[0], QString());
        EXPECT_EQ(contents->record.honorifics[1], QStringLiteral("様"));
    }
}

TEST_F(HandOverFileTest, WrittenAsTheAddressBookWritesItAndReadBack)
{
    HandOverFile::Contents contents;
    contents.source = HandOverFile::BatchSource::GroupInListOrder;
    contents.group = QStringLiteral("3");
    contents.record.values[0] = QStringLiteral("530-0001");
    contents.record.honorifics = {QStringLiteral("様"), QString()};
    ASSERT_EQ(HandOverFile::write(path(HandOverFile::kFileName), contents), std::nullopt);

    const QByteArray bytes = test::FileBytes(path(HandOverFile::kFileName));
    // The file starts with 2 for the list-order source, 3 for the group, and then the record's
    // first value.
    EXPECT_TRUE(bytes.startsWith("2\r\n3\r\n530-0001\r\n")) << bytes.left(40).toStdString();
    // The record's tail is "[TextEnd]", 様 for the first honorific, and "-" for the empty second
    // one.
    EXPECT_TRUE(bytes.endsWith(Cp932Text(QStringLiteral("[TextEnd]\r\n様\r\n-\r\n"))));
    EXPECT_EQ(HandOverFile::read(path(HandOverFile::kFileName)), contents);
}

TEST_F(HandOverFileTest, AMissingFileIsNoHandOver)
{
    EXPECT_EQ(HandOverFile::read(path(HandOverFile::kFileName)), std::nullopt);
}

TEST_F(HandOverFileTest, TheGroupFolderLiesUnderTheSharedRoot)
{
    // The group folder is the shared root, then Pimb_Data, then "Gro" followed by the group
    // number.
    EXPECT_EQ(HandOverFile::groupFolder(QStringLiteral("/home/u/.local/share/"), QStringLiteral("7")),
              QStringLiteral("/home/u/.local/share/Pimb_Data/Gro7"));
}

TEST_F(HandOverFileTest, TheOrderListGivesAsManyNamesAsTheGroupHoldsEntries)
{
    const QString list = path(OrderList::kFileName);
    test::WriteFileBytes(list, Cp932Text(QStringLiteral("■佐藤\r\n■山田\r\n■鈴木\r\n")));
    // read() gives at most the number of names asked for, taken from the top of the list.
    EXPECT_EQ(OrderList::read(list, 2), QStringList({QStringLiteral("■佐藤"), QStringLiteral("■山田")}));
    EXPECT_EQ(OrderList::read(list, 5), QStringList({QStringLiteral("■佐藤"), QStringLiteral("■山田"), QStringLiteral("■鈴木")}))
        << "a shorter list gives what it has";
    EXPECT_EQ(OrderList::read(list, 0), QStringList());
    // A missing file gives no list, unlike a count of 0, which gives an empty list.
    EXPECT_EQ(OrderList::read(path(QStringLiteral("missing")), 3), std::nullopt);

    const QStringList names{QStringLiteral("■高橋"), QStringLiteral("名前, コンマ")};
    ASSERT_EQ(OrderList::write(list, names), std::nullopt);
    // Names are written one per line exactly as given. The comma is kept, with no "#$%&" escape as
    // in records.
    EXPECT_EQ(test::FileBytes(list), Cp932Text(QStringLiteral("■高橋\r\n名前, コンマ\r\n")));
    EXPECT_EQ(OrderList::read(list, 2), names);
}

TEST(SuiteNames, TheVersionMarkerCarriesTheMajorVersion)
{
    // The marker name uses the major version, the part of "23.00" before the dot.
    ASSERT_EQ(SuiteNames::kVersion, QStringLiteral("23.00"));
    EXPECT_EQ(SuiteNames::majorVersion(), QStringLiteral("23"));
    EXPECT_EQ(SuiteNames::versionMarker(), QStringLiteral("pimb23L.ini"));
}

}  // namespace
}  // namespace quenby
