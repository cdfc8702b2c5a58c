/*
 * Tests ReadWholeFile, which reads a whole file under a byte limit and reports whether the path
 * exists, along with an error text. It reads a file larger than one read's chunk exactly and
 * refuses a file one byte over the limit. For /proc files that report size 0, the limit applies to
 * the bytes actually read. It neither opens nor waits on a fifo, a device, a folder or a dangling
 * link.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/RegularFile.h"
#include "support/FifoWatchdog.h"
#include "support/FileBytes.h"

using namespace quenby;

namespace {

TEST(ReadWholeFile, ReadsARegularFileUpToItsLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mquen.sys"));
    const QByteArray bytes = QByteArray("\x89PNG\r\n\x1a\n").repeated(20000);  // past one read's chunk
    test::WriteFileBytes(path, bytes);
    const WholeFileRead whole = ReadWholeFile(path, bytes.size());
    EXPECT_TRUE(whole.exists);
    EXPECT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
    EXPECT_EQ(whole.bytes, bytes);

    // A limit one byte under the file's size is enough to refuse the read; the error names the
    // path and no bytes come back.
    const WholeFileRead over = ReadWholeFile(path, bytes.size() - 1);
    EXPECT_TRUE(over.exists);
    EXPECT_TRUE(over.error.contains(path)) << over.error.toStdString();
    EXPECT_TRUE(over.bytes.isEmpty());
}

// Files of /proc say they hold 0 bytes and give many: the limit holds for what is read.
TEST(ReadWholeFile, TheLimitHoldsForWhatIsReadNotForTheSizeGiven)
{
    const QString maps = QStringLiteral("/proc/self/maps");
    RegularFile file(maps);
    ASSERT_TRUE(file.isOpen());
    ASSERT_EQ(file.sizeHint(), 0);

    // The test expects the map listing to exceed 16 bytes, so this read fails while the 16 MiB one
    // succeeds.
    const WholeFileRead small = ReadWholeFile(maps, 16);
    EXPECT_FALSE(small.error.isEmpty());
    EXPECT_TRUE(small.bytes.isEmpty());
    const WholeFileRead all = ReadWholeFile(maps, 16 << 20);
    EXPECT_TRUE(all.error.isEmpty()) << all.error.toStdString();
    EXPECT_GT(all.bytes.size(), 16);
}

TEST(ReadWholeFile, NothingButARegularFileIsReadOrWaitedFor)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.sys"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.sys"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString toFifo = dir.filePath(QStringLiteral("link.sys"));
    ASSERT_TRUE(QFile::link(fifo, toFifo));
    const QString dangling = dir.filePath(QStringLiteral("dangling.sys"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("none")), dangling));

    // A dangling link counts as missing. A folder, a fifo and links to a fifo or device all exist,
    // yet each gives an error and no bytes.
    const struct {
        QString path;
        bool exists;
    } cases[] = {
        {fifo, true}, {toFifo, true}, {zero, true}, {dir.path(), true},
        {dir.filePath(QStringLiteral("missing.sys")), false}, {dangling, false},
    };
    for (const auto& c : cases) {
        test::FifoWatchdog watchdog(fifo, "written");
        const WholeFileRead read = ReadWholeFile(c.path, 1 << 20);
        EXPECT_TRUE(watchdog.finished()) << c.path.toStdString() << " blocked in opening";
        EXPECT_EQ(read.exists, c.exists) << c.path.toStdString();
        EXPECT_EQ(read.error.isEmpty(), !c.exists) << c.path.toStdString();
        EXPECT_TRUE(read.bytes.isEmpty()) << c.path.toStdString();
    }
}

}  // namespace
