/*
 * Checks EntryReadAhead, which is built from a starting place and a list of entry file paths and
 * hands out parsed AddressRecords through take(index, record). take returns false for a place
 * behind one already passed or outside the list. A place with an empty path or a file that no
 * longer exists is still taken, with an empty record. The group tested is larger than kAhead, the
 * amount read ahead. The reader is dropped with records unread, and its destructor must still
 * return.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "senders/EntryReadAhead.h"
#include "support/GroupFiles.h"

namespace quenby {
namespace {

// A folder of entry files "0" .. "n-1", each named by its number.
class EntryReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes count entry files into the temporary folder and returns their paths in order.
    // writeFile returns a falsy value on success.
    QStringList writeEntries(int count) const
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            paths.append(dir.filePath(QString::number(i)));
            EXPECT_FALSE(test::GroupFiles::record(QString::number(i)).writeFile(paths.last()));
        }
        return paths;
    }

    // Field 4 of a record holds the name given to GroupFiles::record, here the entry's number.
    // "(none)" marks a take that produced no record.
    static QString nameOf(const std::optional<AddressRecord>& record)
    {
        return record ? record->values[4] : QStringLiteral("(none)");
    }

    QTemporaryDir dir;
};

TEST_F(EntryReadAheadTest, TakesEveryRecordOfAGroupLargerThanWhatIsReadAhead)
{
    // Three full read-ahead spans plus five, so taking runs past several refills and ends on a
    // part-filled one.
    const int count = EntryReadAhead::kAhead * 3 + 5;
    EntryReadAhead reading(0, writeEntries(count));
    for (int i = 0; i < count; ++i) {
        std::optional<AddressRecord> record;
        ASSERT_TRUE(reading.take(i, record));
        EXPECT_EQ(nameOf(record), QString::number(i));
    }
    std::optional<AddressRecord> past;
    // count is one past the last place, so take fails there.
    EXPECT_FALSE(reading.take(count, past));
}

TEST_F(EntryReadAheadTest, PlacesPassedOverAreNotTakenAgainAndPlacesWithoutFilesGiveNothing)
{
    QStringList paths = writeEntries(6);
    // Place 2 has an empty path and place 4 names a file never written. Both still count as
    // places.
    paths[2].clear();                                    // a place of the list with no entry
    paths[4] = dir.filePath(QStringLiteral("missing"));  // an entry gone since the listing
    EntryReadAhead reading(0, paths);
    const struct {
        int index;
        bool taken;
        QString name;
    } steps[] = {
        {1, true, QStringLiteral("1")},  // the first place passed over
        {0, false, QString()},           // behind: the caller reads it itself
        {2, true, QStringLiteral("(none)")},
        {4, true, QStringLiteral("(none)")},
        {5, true, QStringLiteral("5")},
        {-1, false, QString()},
        {6, false, QString()},
    };
    // The steps run in order against one reader. Each outcome depends on which places the earlier
    // steps passed, so reordering them changes what is expected.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        std::optional<AddressRecord> record;
        ASSERT_EQ(reading.take(step.index, record), step.taken);
        if (step.taken) {
            EXPECT_EQ(nameOf(record), step.name);
        }
    }
}

TEST_F(EntryReadAheadTest, StopsWhenDroppedWithRecordsStillWaiting)
{
    const QStringList paths = writeEntries(EntryReadAhead::kAhead * 2);
    {
        // Dropped before any take, right after it starts reading ahead.
        EntryReadAhead untouched(0, paths);
    }
    EntryReadAhead reading(0, paths);
    std::optional<AddressRecord> record;
    // Taking only the first of two spans leaves the reader holding records never taken when it is
    // dropped.
    ASSERT_TRUE(reading.take(0, record));
    EXPECT_EQ(nameOf(record), QStringLiteral("0"));
    // Dropped here with the reader full or asleep: the destructor returns.
}

}  // namespace
}  // namespace quenby
