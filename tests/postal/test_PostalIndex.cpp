/*
 * Tests the postal index end to end, from building and loading to querying and rejecting damaged
 * data. Each index is built through PostalIndexBuilder from a fixture, turned into bytes and
 * loaded back with PostalIndex::fromBytes, so the stored format is exercised along with the
 * queries. The tests cover finding entries by full or partial code, by office name and by kana
 * reading; checking a code against an address; reading Japan Post's two CSV lists; and refusing a
 * truncated or corrupted index.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "postal/PostalFixture.h"
#include "postal/PostalIndex.h"
#include "postal/PostalIndexBuilder.h"
#include "postal/PostalSources.h"

namespace quenby::postal {
namespace {

std::unique_ptr<PostalIndex> FromJpostal()
{
    PostalIndexBuilder builder;
    // A false result means the JSON was added without error; the index is still built and
    // returned, so a bad load is reported by the caller's ASSERT_TRUE.
    EXPECT_FALSE(AddJpostalJson(test::JpostalFixture(), builder));
    QString error;
    // The error text is only read when loading fails, where it is appended to the failure message.
    auto index = PostalIndex::fromBytes(builder.build(), &error);
    EXPECT_TRUE(index) << error.toStdString();
    return index;
}

// "code address" of each entry found, in order.
QStringList Found(const PostalIndex& index, const QString& query)
{
    QStringList out;
    for (const qsizetype i : index.find(query)) {
        const PostalEntry e = index.entry(i);
        // The office name is appended only for office entries, so a town entry reads "498-0001
        // 愛知県弥富市稲元" and an office entry gains a third part.
        out.append(e.formattedCode() + QLatin1Char(' ') + e.address() + (e.isOffice() ? QLatin1Char(' ') + e.office : QString()));
    }
    return out;
}

TEST(PostalIndexTest, QueriesFindTheirEntries)
{
    const auto index = FromJpostal();
    ASSERT_TRUE(index);
    struct Case {
        const char* query;
        QStringList expected;
    };
    const QStringList yatomi = {QStringLiteral("498-0000 愛知県弥富市"), QStringLiteral("498-0001 愛知県弥富市稲元"),
                                QStringLiteral("498-0001 愛知県弥富市狐地")};
    // The prefixes "498" and "49800" both return all three Yatomi entries, including the 498-0000
    // catch-all. The empty query and the two-digit "12" return nothing.
    const Case cases[] = {
        {"4980001", {yatomi[1], yatomi[2]}},                                           // a code with several towns
        {"498-0001", {yatomi[1], yatomi[2]}},
        {"〒４９８－０００１", {yatomi[1], yatomi[2]}},                                  // full-width digits
        {"1234567", {}},                                                               // a code not in the data
        {"498", yatomi},                                                               // a 3-digit prefix
        {"49800", yatomi},
        {"1008370", {QStringLiteral("100-8370 東京都千代田区大手町 古河機械金属　株式会社")}},  // a large office
        {"古河機械", {QStringLiteral("100-8370 東京都千代田区大手町 古河機械金属　株式会社")}},
        {"まるのうち", {QStringLiteral("100-0005 東京都千代田区丸の内")}},                  // kana reading, hiragana
        {"ﾏﾙﾉｳﾁ", {QStringLiteral("100-0005 東京都千代田区丸の内")}},                      // half-width katakana
        {"キツネチ", {yatomi[2]}},
        {"千代田区丸の内", {QStringLiteral("100-0005 東京都千代田区丸の内")}},             // across city and town
        {"東京都 千代田区 千代田", {QStringLiteral("100-0001 東京都千代田区千代田")}},
        {"さっぽろしちゅうおうくおおどおりにし", {QStringLiteral("060-0042 北海道札幌市中央区大通西")}},
        {"", {}},
        {"12", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(*index, QString::fromUtf8(c.query)), c.expected) << c.query;
}

TEST(PostalIndexTest, ACodeBelongsToTheAddressesOfItsTowns)
{
    const auto index = FromJpostal();
    ASSERT_TRUE(index);
    struct Case {
        const char* code;
        const char* address;
        bool belongs;
    };
    // A code belongs to an address only when its own town matches, whatever block numbers follow.
    // 100-0001 fits 千代田 but not 丸の内, a code absent from the data fails, and the partial "100"
    // fails.
    const Case cases[] = {
        {"100-0001", "東京都千代田区千代田１－１", true},
        {"1000001", "千代田区千代田1-1", true},
        {"4980001", "愛知県弥富市狐地２丁目", true},
        {"100-0001", "東京都千代田区丸の内１丁目", false},
        {"100-0005", "東京都千代田区千代田", false},
        {"999-9999", "東京都千代田区千代田", false},
        {"100", "東京都千代田区千代田", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index->belongsTo(QString::fromUtf8(c.code), QString::fromUtf8(c.address)), c.belongs) << c.code << " " << c.address;
}

TEST(PostalIndexTest, JapanPostsListsGiveTheSameKindOfEntries)
{
    PostalIndexBuilder builder;
    // Column counts of the two fixture lists: 15 for the nationwide list and 13 for the offices
    // list.
    EXPECT_EQ(CsvColumns(test::KenAllFixture()), 15);
    EXPECT_EQ(CsvColumns(test::JigyosyoFixture()), 13);
    ASSERT_FALSE(AddKenAllCsv(test::KenAllFixture(), builder));
    ASSERT_FALSE(AddJigyosyoCsv(test::JigyosyoFixture(), builder));
    const auto index = PostalIndex::fromBytes(builder.build(), nullptr);
    ASSERT_TRUE(index);
    EXPECT_EQ(Found(*index, QStringLiteral("060")),
              (QStringList{QStringLiteral("060-0000 北海道札幌市中央区"), QStringLiteral("060-0042 北海道札幌市中央区大通西")}));
    // the remarks over two rows are left out, and their second row is no entry of its own
    EXPECT_EQ(Found(*index, QStringLiteral("1006090")), QStringList{QStringLiteral("100-6090 東京都千代田区霞が関霞が関ビル")});
    const QList<qsizetype> office = index->find(QStringLiteral("1008370"));
    ASSERT_EQ(office.size(), 1);
    const PostalEntry e = index->entry(office[0]);
    EXPECT_EQ(e.street, QStringLiteral("２丁目６番４号"));
    EXPECT_EQ(e.cityReading, QStringLiteral("チヨダク"));  // taken from the nationwide list
    EXPECT_EQ(Found(*index, QStringLiteral("おおどおりにし")), QStringList{QStringLiteral("060-0042 北海道札幌市中央区大通西")});
}

TEST(PostalIndexTest, ADamagedIndexIsRefusedOrAnswersWithinItsBounds)
{
    PostalIndexBuilder builder;
    ASSERT_FALSE(AddJpostalJson(test::JpostalFixture(), builder));
    const QByteArray good = builder.build();
    QString error;
    // Dropping the last two bytes must be refused with the damaged-index message, not read short.
    EXPECT_FALSE(PostalIndex::fromBytes(good.left(good.size() - 2), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("壊れています")));
    EXPECT_FALSE(PostalIndex::fromBytes(QByteArray("QBPI"), nullptr));
    QByteArray wrongMagic = good;
    wrongMagic[0] = 'X';
    EXPECT_FALSE(PostalIndex::fromBytes(wrongMagic, nullptr));
    EXPECT_FALSE(PostalIndex::open(QStringLiteral("/nonexistent/talr.idx"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ありません")));

    // every string reference pointing past the pool: the entries come back empty, not out of bounds
    QByteArray broken = good;
    // From offset 64 on, each 4-byte word at an offset divisible by 8 gets its fourth byte set to
    // 0xFF (bytes 67, 75, 83, …), yet the index must still load.
    for (qsizetype at = 64; at + 4 <= broken.size(); at += 4)
        if (at % 8 == 0)
            broken[at + 3] = char(0xFF);
    const auto index = PostalIndex::fromBytes(broken, nullptr);
    ASSERT_TRUE(index);
    // The results are ignored: the test passes as long as reading every entry and running a search
    // stay within the data.
    for (qsizetype i = 0; i < index->size(); ++i)
        index->entry(i);
    index->find(QStringLiteral("ちよだ"));
}

}  // namespace
}  // namespace quenby::postal
