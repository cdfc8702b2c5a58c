/*
 * Tests the whole-file writer, which writes new bytes to a temporary file beside the target and
 * puts them in place only on commit. WriteWholeFile does this in one call. WholeFileWriter splits
 * it into open, write and commit, with closeUnsynced in between, so several files can be closed,
 * flushed by one SyncFileSystem and then committed. The tests check that permissions and symbolic
 * links survive, and that a full disk, a size limit or an impossible place leaves the old file and
 * gives the system's reason. They also check that an uncommitted writer leaves no trace and that
 * RemoveStaleWholeFileTemporaries removes only old, well-named temporary files.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "base/TextFile.h"
#include "base/WholeFile.h"
#include "support/FileSizeLimit.h"
#include "support/FileBytes.h"
#include "support/TinyTmpfs.h"

using namespace quenby;
using quenby::test::FileBytes;

namespace {

QString Reason(int error)
{
    // Gives the system's text for an error number, which the writer's messages are compared with.
    return QString::fromLocal8Bit(std::strerror(error));
}

// A few hundred bytes: small files are what a buffering writer keeps back until its commit.
const QByteArray kOld = QByteArray("old settings\r\n").repeated(20);
const QByteArray kNew = QByteArray("new settings\r\n").repeated(30);

QStringList Entries(const QString& folder)
{
    // Lists everything in a folder, hidden entries too, so a leftover dot-named temporary would
    // show.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(WholeFile, ReplacesTheOldFileAndKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quen.ini"));
    ASSERT_EQ(WriteWholeFile(path, kOld), std::nullopt);
    // The mode 0640 is set between the writes, so the second write must carry it over to the file
    // that replaces the first.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_EQ(WriteWholeFile(path, kNew), std::nullopt);
    EXPECT_EQ(FileBytes(path), kNew);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Only the target is left, with no temporary beside it.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("quen.ini")});

    // A symbolic link keeps pointing at its file, which takes the new bytes.
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_EQ(WriteWholeFile(link, kOld), std::nullopt);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(FileBytes(path), kOld);
}

TEST(WholeFile, FilesClosedUnsyncedAppearOnlyWhenCommittedAfterOneSync)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a"));
    const QString second = dir.filePath(QStringLiteral("b"));
    {
        WholeFileWriter a(first);
        WholeFileWriter b(second);
        ASSERT_EQ(a.open(), std::nullopt);
        ASSERT_EQ(b.open(), std::nullopt);
        ASSERT_TRUE(a.write(kNew));
        ASSERT_TRUE(b.write(kOld));
        ASSERT_EQ(a.closeUnsynced(), std::nullopt);
        ASSERT_EQ(b.closeUnsynced(), std::nullopt);
        // After closeUnsynced the target does not exist yet, and the bytes sit only in the
        // temporary until commit.
        EXPECT_FALSE(QFileInfo::exists(first));
        ASSERT_EQ(SyncFileSystem(dir.path()), std::nullopt);
        ASSERT_EQ(a.commit(), std::nullopt);
        // b is never committed: its temporary file goes with it.
    }
    SyncFolder(dir.path());
    EXPECT_EQ(FileBytes(first), kNew);
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(SyncFileSystem(dir.filePath(QStringLiteral("missing"))).has_value());
}

TEST(WholeFile, AFullDiskLeavesTheOldFileAndSaysWhy)
{
    QUENBY_FULL_TMPFS(fs);
    const QString path = fs.filePath(QStringLiteral("quen.ini"));
    ASSERT_EQ(WriteWholeFile(path, kOld), std::nullopt);
    // fill() uses up the small tmpfs, so the new bytes cannot be written while the old file stays
    // on disk.
    ASSERT_TRUE(fs.fill());
    const std::optional<QString> error = WriteWholeFile(path, kNew);
    ASSERT_TRUE(error.has_value());
    // WriteWholeFile's error is exactly the system's text for ENOSPC.
    EXPECT_EQ(*error, Reason(ENOSPC));
    EXPECT_EQ(FileBytes(path), kOld);
    // Only the filler and the old file remain, because the failed temporary is gone.
    EXPECT_EQ(fs.entries(), QStringList({QStringLiteral("filler"), QStringLiteral("quen.ini")}));
}

TEST(WholeFile, AFileSizeLimitLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quen.ini"));
    ASSERT_EQ(WriteWholeFile(path, kOld), std::nullopt);
    std::optional<QString> error;
    {
        // A 100-byte limit is below kNew's 420 bytes (14 bytes repeated 30 times), so the write
        // fails with EFBIG.
        test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        error = WriteWholeFile(path, kNew);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, Reason(EFBIG));
    EXPECT_EQ(FileBytes(path), kOld);
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("quen.ini")});
}

TEST(WholeFile, PlacesThatTakeNoFileSayWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    const struct {
        const char* name;
        int error;
    } cases[] = {
        {"missing/quen.ini", ENOENT},  // no such folder
        {"folder.ini", EISDIR},        // a folder in the file's place stays a folder
    };
    for (const auto& c : cases) {
        const std::optional<QString> error = WriteWholeFile(dir.filePath(QString::fromUtf8(c.name)), kNew);
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_EQ(*error, Reason(c.error)) << c.name;
    }
    // The folder in the file's place is neither replaced nor removed, and no temporary is left.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.ini"))).isDir());
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("folder.ini")});
}

TEST(WholeFile, AWriterTakesPiecesAndAnUncommittedOneLeavesNoTrace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    ASSERT_EQ(WriteWholeFile(path, kOld), std::nullopt);
    {
        WholeFileWriter writer(path);
        ASSERT_EQ(writer.open(), std::nullopt);
        EXPECT_TRUE(writer.write(kNew.left(10)));
        // While the writer is open, its temporary sits beside the old file.
        EXPECT_EQ(Entries(dir.path()).size(), 2);
    }
    EXPECT_EQ(FileBytes(path), kOld);
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("page.pdf")});

    WholeFileWriter writer(path);
    ASSERT_EQ(writer.open(), std::nullopt);
    for (qsizetype i = 0; i < kNew.size(); i += 7)
        ASSERT_TRUE(writer.write(kNew.mid(i, 7)));
    ASSERT_EQ(writer.commit(), std::nullopt);
    EXPECT_EQ(FileBytes(path), kNew);
}

// The settings and sender files go through the same writer.
TEST(WholeFile, ATextFileOnAFullDiskKeepsItsOldLines)
{
    QUENBY_FULL_TMPFS(fs);
    const QString path = fs.filePath(QStringLiteral("quenS0.ini"));
    const QStringList oldLines(11, QStringLiteral("%#$#$%東京都港区芝公園"));
    ASSERT_EQ(WriteTextFile(path, oldLines, Unmappable::Escape), std::nullopt);
    const QByteArray before = FileBytes(path);
    ASSERT_LT(before.size(), 1000);
    ASSERT_TRUE(fs.fill());
    const std::optional<QString> error =
        WriteTextFile(path, QStringList(11, QStringLiteral("%#$#$%大阪府大阪市北区")), Unmappable::Escape);
    ASSERT_TRUE(error.has_value());
    // Here the error need only contain the reason, whereas WriteWholeFile's was compared whole.
    EXPECT_TRUE(error->contains(Reason(ENOSPC))) << error->toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(ReadTextFile(path).lines, oldLines);
}

TEST(WholeFile, ATextFileUnderAFileSizeLimitKeepsItsOldLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quen.ini"));
    // The old file is 77 lines of 5 bytes, 385 bytes, already past 200. The limit is set only
    // after that write and before the new one of 539 bytes.
    const QStringList oldLines(77, QStringLiteral(" 0 "));
    ASSERT_EQ(WriteTextFile(path, oldLines, Unmappable::Escape), std::nullopt);
    std::optional<QString> error;
    {
        test::FileSizeLimit limit(200);
        ASSERT_TRUE(limit.active());
        error = WriteTextFile(path, QStringList(77, QStringLiteral(" 1.5 ")), Unmappable::Escape);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(Reason(EFBIG))) << error->toStdString();
    EXPECT_EQ(ReadTextFile(path).lines, oldLines);
}

}  // namespace

namespace {

enum class Kind { File, Folder, Link };

// Sets a file's times (not a link's target's) the given seconds into the past.
void MakeOlder(const QString& path, int seconds)
{
    const timespec then{::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0) << path.toStdString();
}

}  // namespace

TEST(WholeFile, StaleTemporariesOfInterruptedSavesAreRemovedAndNothingElse)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("kept.ini"));
    test::WriteFileBytes(outside, kOld);
    // The link's target lives in another folder and is old, so a removal made through the link
    // would show as a changed file.
    MakeOlder(outside, 3600);

    // A save in progress: its temporary is named as every other, and is young.
    const QString saved = dir.filePath(QStringLiteral("quen.ini"));
    WholeFileWriter writing(saved);
    ASSERT_EQ(writing.open(), std::nullopt);
    const QStringList inProgress = Entries(dir.path());
    ASSERT_EQ(inProgress.size(), 1);
    // The remover must judge by age as well. The cases below keep a 10-second-old well-named file
    // and remove a 120-second-old one.
    EXPECT_TRUE(IsWholeFileTemporaryName(inProgress[0])) << inProgress[0].toStdString();

    // Only old regular files named dot, a name, dot, a tag of lower-case letters or digits no
    // longer than seven, then .tmp, are removed. An upper-case or eight-character tag, a hyphen, a
    // missing leading dot, name or tag, a trailing tilde, folders and links are all kept.
    const struct {
        const char* name;
        Kind kind;
        int age;  // seconds
        bool removed;
    } cases[] = {
        {".quen.ini.1x9f3k.tmp", Kind::File, 120, true},
        {".quenS1.ini.0.tmp", Kind::File, 3600, true},
        {".zrprtquenby.1z141z3.tmp", Kind::File, 86400, true},
        {".pimb5r.sys.abc.tmp", Kind::File, 10, false},  // may be another window's save
        {".quen.ini.1X9F3K.tmp", Kind::File, 3600, false},
        {".quen.ini.12345678.tmp", Kind::File, 3600, false},
        {".quen.ini.a-b.tmp", Kind::File, 3600, false},
        {"quen.ini.abc.tmp", Kind::File, 3600, false},
        {".quen.tmp", Kind::File, 3600, false},
        {"..abc.tmp", Kind::File, 3600, false},
        {".quen.ini.abc.tmp~", Kind::File, 3600, false},
        {".quenS0.ini.abc.tmp", Kind::Folder, 3600, false},
        {".quenS1.ini.abc.tmp", Kind::Link, 3600, false},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        switch (c.kind) {
        case Kind::File: test::WriteFileBytes(path, kOld); break;
        // A folder that holds an old, well-named temporary checks that the remover does not go
        // into subfolders.
        case Kind::Folder: ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/.quen.ini.abc.tmp"))); break;
        case Kind::Link: ASSERT_TRUE(QFile::link(outside, path)); break;
        }
        if (c.kind == Kind::Folder)
            MakeOlder(path + QStringLiteral("/.quen.ini.abc.tmp"), c.age);
        MakeOlder(path, c.age);
    }

    // Exactly the three old, well-formed regular files are counted.
    EXPECT_EQ(RemoveStaleWholeFileTemporaries(dir.path()), 3);
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromUtf8(c.name))), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".quenS0.ini.abc.tmp/.quen.ini.abc.tmp"))));
    // The link was not followed, and the file it points at is intact.
    EXPECT_EQ(FileBytes(outside), kOld);

    // The save in progress goes on undisturbed.
    EXPECT_TRUE(writing.write(kNew));
    EXPECT_EQ(writing.commit(), std::nullopt);
    EXPECT_EQ(FileBytes(saved), kNew);
}
