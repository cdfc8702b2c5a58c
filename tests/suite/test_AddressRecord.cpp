/*
 * Checks how an address record file is read and written. The file is CP932 text with one value per
 * line, each ended by CR LF. It holds 22 values, of which the first six are the addressee, then a
 * "[TextEnd]" line and two honorific lines. The tests pin these rules: commas are stored as
 * "#$%&"; an empty, missing or "-" honorific line has a set meaning; too few or too many values
 * are handled; a read from an open reader stops right after the honorifics.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Cp932.h"
#include "base/TextFile.h"
#include "suite/AddressRecord.h"
#include "support/FileBytes.h"

namespace quenby {
namespace {

// The lines of a file, each ended by CR LF, in CP932.
QByteArray Cp932Lines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // Characters CP932 cannot hold become question marks, so test text must stay within CP932 to
    // come back unchanged.
    return EncodeCp932(text, Unmappable::Question);
}

QStringList Repeated(const QString& line, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines;
}

// The six addressee values. The fourth is empty, so the tests also check that an empty line keeps
// its place.
const QStringList kAddressee{QStringLiteral("100-0001"), QStringLiteral("東京都千代田区"), QStringLiteral("千代田1-1"),
                             QString(), QStringLiteral("山田太郎"), QStringLiteral("花子")};

class AddressRecordTest : public ::testing::Test {
protected:
    // Writes the bytes to the fixture's file and reads them back. If the read fails, the failure
    // is recorded and an empty record is returned so the case's other checks still run.
    AddressRecord readBytes(const QByteArray& bytes)
    {
        test::WriteFileBytes(path(), bytes);
        const auto record = AddressRecord::readFile(path());
        EXPECT_TRUE(record.has_value());
        return record.value_or(AddressRecord{});
    }
    QString path() const { return dir.filePath(QStringLiteral("■山田太郎")); }

    QTemporaryDir dir;
};

TEST_F(AddressRecordTest, HonorificRules)
{
    struct Case {
        const char* name;
        QStringList afterValues;  // the lines after the 22 values
        QString first, second;
        bool textEnd;
    };
    const QString textEnd = QStringLiteral("[TextEnd]");
    // A "-" line means no honorific, while "- " is kept as text. An empty or missing honorific
    // line reads as 様. Without "[TextEnd]", the lines after the 22 values are no honorifics and
    // textEnd is false. Lines between the 22nd value and "[TextEnd]" are passed over. In the
    // "extra values" case, "23rd" and "24th" are skipped, then "-" gives an empty first honorific
    // and 御中 the second.
    const Case cases[] = {
        {"two honorifics", {textEnd, QStringLiteral("御中"), QStringLiteral("殿")}, QStringLiteral("御中"), QStringLiteral("殿"), true},
        {"\"-\" is no honorific", {textEnd, QStringLiteral("-"), QStringLiteral("-")}, QString(), QString(), true},
        {"an empty line is 様", {textEnd, QString(), QStringLiteral("-")}, QStringLiteral("様"), QString(), true},
        {"ends after [TextEnd]", {textEnd}, QStringLiteral("様"), QStringLiteral("様"), true},
        {"one honorific line", {textEnd, QStringLiteral("先生")}, QStringLiteral("先生"), QStringLiteral("様"), true},
        {"no [TextEnd]", {QStringLiteral("-"), QStringLiteral("-")}, QStringLiteral("様"), QStringLiteral("様"), false},
        {"extra values before [TextEnd]", {QStringLiteral("23rd"), QStringLiteral("24th"), textEnd, QStringLiteral("-"), QStringLiteral("御中")},
         QString(), QStringLiteral("御中"), true},
        {"\"-\" with a blank is a text", {textEnd, QStringLiteral("- "), QStringLiteral("様方")}, QStringLiteral("- "), QStringLiteral("様方"), true},
    };
    for (const Case& c : cases) {
        // Each file is the six addressee values, 16 empty values to reach 22, then the case's
        // lines.
        const AddressRecord record = readBytes(Cp932Lines(kAddressee + Repeated(QString(), 16) + c.afterValues));
        EXPECT_EQ(record.honorifics[0], c.first) << c.name;
        EXPECT_EQ(record.honorifics[1], c.second) << c.name;
        EXPECT_EQ(record.textEnd, c.textEnd) << c.name;
        for (int i = 0; i < AddressRecord::kAddresseeValues; ++i)
            EXPECT_EQ(record.values[size_t(i)], kAddressee[i]) << c.name << ", value " << i;
    }
}

TEST_F(AddressRecordTest, ValueRules)
{
    struct Case {
        const char* name;
        QStringList lines;
        QStringList expected;  // the first six values
        QString honorific;     // the first
    };
    const QString textEnd = QStringLiteral("[TextEnd]");
    // "#$%&" reads as a comma, so two in a row give ",,". A file shorter than six lines leaves the
    // rest empty, and an empty file reads as six empty values with 様. "[TextEnd]" on one of the
    // first six lines is a plain value; from the seventh line on, it ends the values. Then the
    // following "-" gives an empty honorific.
    const Case cases[] = {
        {"\"#$%&\" is a comma", {QStringLiteral("1,2#$%&3"), QStringLiteral("a#$%&#$%&b"), QString(), QString(), QString(), QString(), textEnd},
         {QStringLiteral("1,2,3"), QStringLiteral("a,,b"), QString(), QString(), QString(), QString()}, QStringLiteral("様")},
        {"fewer lines than six values", {QStringLiteral("100-0001"), QStringLiteral("東京都")},
         {QStringLiteral("100-0001"), QStringLiteral("東京都"), QString(), QString(), QString(), QString()}, QStringLiteral("様")},
        {"[TextEnd] among the six is a value", {textEnd, QStringLiteral("a"), QString(), QString(), QString(), QString(), textEnd, QStringLiteral("-")},
         {textEnd, QStringLiteral("a"), QString(), QString(), QString(), QString()}, QString()},
        {"[TextEnd] right after the six", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), textEnd, QStringLiteral("-")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}, QString()},
        {"an empty file", {}, {QString(), QString(), QString(), QString(), QString(), QString()}, QStringLiteral("様")},
    };
    for (const Case& c : cases) {
        const AddressRecord record = readBytes(Cp932Lines(c.lines));
        for (int i = 0; i < AddressRecord::kAddresseeValues; ++i)
            EXPECT_EQ(record.values[size_t(i)], c.expected[i]) << c.name << ", value " << i;
        EXPECT_EQ(record.honorifics[0], c.honorific) << c.name;
    }
}

TEST_F(AddressRecordTest, KeepsTheValuesAfterTheAddresseeAndPassesOverMoreThan22)
{
    QStringList lines = kAddressee;
    // Values 7 to 30 give the 16 values that complete the 22, plus eight more. The record keeps up
    // to "value 22" and passes over the eight extra lines until "[TextEnd]".
    for (int i = 7; i <= 30; ++i)
        lines << QStringLiteral("value %1").arg(i);
    lines << QStringLiteral("[TextEnd]") << QStringLiteral("様") << QStringLiteral("-");
    const AddressRecord record = readBytes(Cp932Lines(lines));
    EXPECT_EQ(record.values[6], QStringLiteral("value 7"));
    EXPECT_EQ(record.values[21], QStringLiteral("value 22"));
    // The "-" after 様 gives an empty second honorific, so the honorifics were still found after
    // the surplus lines.
    EXPECT_EQ(record.honorifics[1], QString()) << "the honorifics come after [TextEnd], however late";
}

TEST_F(AddressRecordTest, WritesCommasAsTheEscapeAndNoHonorificAsADash)
{
    AddressRecord record;
    record.values[0] = QStringLiteral("100-0001");
    record.values[1] = QStringLiteral("東京都千代田区1,2");
    record.values[7] = QStringLiteral("note, kept");
    record.honorifics = {QString(), QStringLiteral("御中")};
    ASSERT_EQ(record.writeFile(path()), std::nullopt);

    QStringList expected{QStringLiteral("100-0001"), QStringLiteral("東京都千代田区1#$%&2")};
    // 2 values, 5 empty values, value 7 with its escaped comma, and 14 empty values make the 22.
    // Then come "[TextEnd]", "-" for the empty first honorific, and 御中.
    expected << Repeated(QString(), 5) << QStringLiteral("note#$%& kept") << Repeated(QString(), 14);
    expected << QStringLiteral("[TextEnd]") << QStringLiteral("-") << QStringLiteral("御中");
    EXPECT_EQ(test::FileBytes(path()), Cp932Lines(expected));
    // The escaped comma and the dash both read back to the values that were written.
    EXPECT_EQ(AddressRecord::readFile(path()), record) << "read back as written";
}

TEST_F(AddressRecordTest, AMissingFileIsNoRecord)
{
    EXPECT_EQ(AddressRecord::readFile(path()), std::nullopt);
}

TEST_F(AddressRecordTest, ReadsOnFromWhereTheReaderStands)
{
    // A header line comes before the record and a line comes after it, which shows where read()
    // starts and where it stops.
    test::WriteFileBytes(path(), Cp932Lines(QStringList{QStringLiteral("header")} + kAddressee
                                            + QStringList{QStringLiteral("[TextEnd]"), QStringLiteral("-"), QStringLiteral("-"),
                                                          QStringLiteral("after the record")}));
    TextFileReader reader(path());
    ASSERT_EQ(reader.readLine(), QStringLiteral("header"));
    const AddressRecord record = AddressRecord::read(reader);
    EXPECT_EQ(record.values[4], QStringLiteral("山田太郎"));
    // The record here has only six values before "[TextEnd]". read() still consumes exactly the
    // two honorific lines that follow.
    EXPECT_EQ(reader.readLine(), QStringLiteral("after the record")) << "the reader stops after the honorifics";
}

}  // namespace
}  // namespace quenby
