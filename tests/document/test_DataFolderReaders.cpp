// Whatever stands in the data folder in the place of a file this program reads, the reading
// ends at once with nothing taken: a link to a device, a FIFO no one writes to, or a file of
// gigabytes in a single line.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "document/SenderFile.h"
#include "document/SettingsFile.h"
#include "document/StampImage.h"
#include "suite/TlrcFile.h"
#include "platform/text/FontconfigFaceList.h"
#include "platform/text/PangoTextEngine.h"
#include "print/PrinterSettingsFile.h"
#include "support/FifoWatchdog.h"
#include "support/FileBytes.h"
#include "support/ReadBudget.h"
#include "support/ScriptedPrompter.h"

namespace quenby {
namespace {

// qint64 keeps 20 << 30 (21,474,836,480 bytes) from overflowing an int.
constexpr qint64 kHugeFile = qint64(20) << 30;  // sparse: nothing of it is on the disk
// 16 << 20 is 16 MiB, the most any one reading may add to BytesReadSoFar.
constexpr qint64 kReadBudget = 16 << 20;

// resize extends the empty file with zero bytes, so it holds no line break at all.
void MakeHugeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(file.resize(kHugeFile));
}

class DataFolderReadersTest : public ::testing::Test {
protected:
    DataFolderReadersTest() : document(engine, prompter) {}

    void SetUp() override
    {
        // The data folder is appDataFolder/Quenby, the same layout the start-up tests use.
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        environment.programFolder = dir.filePath(QStringLiteral("Quenby"));
        environment.programName = QStringLiteral("quenby");
        environment.appDataFolder = dir.path();
        environment.driveRoot = dir.path() + QLatin1Char('/');
    }
    QString dataFolder() const { return dir.filePath(QStringLiteral("Quenby")); }
    QString dataFile(const QString& name) const { return dataFolder() + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    Environment environment;
    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
};

TEST_F(DataFolderReadersTest, NoReaderTakesAnythingButARegularFileOfSensibleSize)
{
    const struct {
        const char* file;
        std::function<bool(const QString&)> readsSomething;
    } readers[] = {
        {"quen.ini",
         [this](const QString& path) {
             // The settings reader writes into the document, so reading something means the
             // settings values changed.
             const SettingsValues before = document.settingsValues();
             SettingsFile::restore(path, document);
             return document.settingsValues() != before;
         }},
        {"quenS1.ini", [](const QString& path) { return SenderFile::read(path).has_value(); }},
        {"tlrC.sys", [](const QString& path) { return TlrcFile::read(path).has_value(); }},
        {"zrprtquenby", [](const QString& path) { return PrinterSettingsFile::read(path).has_value(); }},
        {"mquen.sys", [](const QString& path) { return StampImage::fromFile(path).has_value(); }},
    };
    // Start-up comes first, so the settings comparison starts from a document holding its normal
    // values.
    document.startUp({QStringLiteral("@IPAMincho")}, QStringLiteral("IPAMincho"));
    // What a blocked reader would get once some program writes to the FIFO: a whole file.
    const QByteArray written = QByteArray("100-0001\r\n東京都千代田区\r\n").repeated(40);

    for (const auto& reader : readers) {
        const QString path = dataFile(QString::fromUtf8(reader.file));
        const struct {
            const char* what;
            std::function<void()> make;
        } things[] = {
            {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
            {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
            {"a huge file of one line", [&] { MakeHugeFile(path); }},
        };
        for (const auto& thing : things) {
            // Removing first lets each kind of thing take the same path in turn.
            QFile::remove(path);
            thing.make();
            const qint64 before = test::BytesReadSoFar();
            bool read = false;
            {
                // Both guards are scoped to this one reading. The watchdog gets the path and the
                // bytes a writer would send. The 1 << 30 byte (1 GiB) address space limit makes a
                // reader that tries to hold the 20 GiB file fail rather than succeed.
                test::FifoWatchdog watchdog(path, written);
                test::AddressSpaceLimit limit(qint64(1) << 30);
                read = reader.readsSomething(path);
                EXPECT_TRUE(watchdog.finished()) << reader.file << ", " << thing.what << ": blocked in opening";
            }
            EXPECT_FALSE(read) << reader.file << ", " << thing.what;
            // Measured as a difference, so bytes read earlier are not counted.
            EXPECT_LT(test::BytesReadSoFar() - before, kReadBudget) << reader.file << ", " << thing.what;
        }
        QFile::remove(path);
    }
}

TEST_F(DataFolderReadersTest, TheStartUpWithHugeSettingsAndSenderFilesKeepsTheDefaults)
{
    FontconfigFaceList faces;
    // A start-up with an empty data folder gives the defaults and sender texts to compare against.
    DocumentStartUp::run(document, environment, faces);
    const SettingsValues defaults = document.settingsValues();
    const QString sender = document.Text2(0);

    ScriptedPrompter otherPrompter;
    // A second document with its own prompter, so questions from the first start-up are not
    // counted.
    AddressDocument damaged(engine, otherPrompter);
    MakeHugeFile(dataFile(QStringLiteral("quen.ini")));
    MakeHugeFile(dataFile(QStringLiteral("quenS1.ini")));
    const qint64 before = test::BytesReadSoFar();
    {
        test::AddressSpaceLimit limit(qint64(1) << 30);
        DocumentStartUp::run(damaged, environment, faces);
    }
    EXPECT_LT(test::BytesReadSoFar() - before, kReadBudget);
    EXPECT_EQ(damaged.settingsValues(), defaults);
    // All six sender lines, Text2(0) to Text2(5), must equal the defaults.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(damaged.Text2(i), document.Text2(i)) << i;
    EXPECT_TRUE(otherPrompter.questions().isEmpty());
}

TEST_F(DataFolderReadersTest, TheStartUpRemovesTheTemporariesOfInterruptedSavesOnly)
{
    // Three leftovers: a dotted temporary made old, one in the same form left recent, and an old
    // one without the leading dot; only the first may be removed.
    const QString stale = dataFile(QStringLiteral(".quen.ini.3k2v9a.tmp"));
    const QString young = dataFile(QStringLiteral(".quenS1.ini.1mz0q.tmp"));
    const QString other = dataFile(QStringLiteral("quen.ini.3k2v9a.tmp"));
    for (const QString& path : {stale, young, other})
        test::WriteFileBytes(path, "cut-off");
    // Access and modification times are both set an hour back for stale and other, so young is the
    // only recent one.
    const timespec hourAgo{std::time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    for (const QString& path : {stale, other})
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);

    FontconfigFaceList faces;
    DocumentStartUp::run(document, environment, faces);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_TRUE(QFile::exists(other));
}

}  // namespace
}  // namespace quenby
