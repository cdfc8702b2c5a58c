/*
 * Tests how a key command sender and receiver agree on a socket path, and whom the receiver
 * listens to. The socket's file name is fixed by the window caption's digest and joined to a
 * runtime folder. That folder is XDG_RUNTIME_DIR when it is set; otherwise it is a per-user folder
 * under TMPDIR that must be a real directory with mode 0700. FindOnly never creates the folder,
 * while CreateMissing may. KeyCommandPeer then admits a connection only when the peer's user id is
 * known and equals the process's own.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/KeyCommandAddress.h"
#include "platform/core/KeyCommandPeer.h"
#include "support/ScopedEnvironment.h"

namespace quenby {
namespace {

using test::ScopedEnvironment;

TEST(KeyCommandAddress, TheFileNameIsTheCaptionsDigestInHex)
{
    const QString caption = QStringLiteral("Quenby[Vorliskアプリ]");
    // Expected name: SHA-256 of the UTF-8 caption, cut to its first 16 bytes and written as 32 hex
    // digits after the prefix.
    const QByteArray digest = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256).left(16).toHex();
    EXPECT_EQ(KeyCommandAddress::fileName(caption), QStringLiteral("quenby-kc-") + QString::fromLatin1(digest));
    EXPECT_NE(KeyCommandAddress::fileName(caption), KeyCommandAddress::fileName(QStringLiteral("Pimbrel[Vorliskアプリ]")));
    // A caption full of path characters still names one file in the folder.
    const QString odd = KeyCommandAddress::fileName(QStringLiteral("../../etc/passwd\n"));
    EXPECT_FALSE(odd.contains(QLatin1Char('/')));
    // 10 characters of "quenby-kc-" plus 32 hex digits, whatever the caption holds.
    EXPECT_EQ(odd.size(), 10 + 32);
    EXPECT_EQ(KeyCommandAddress::socketPath(QStringLiteral("/run/user/1000"), caption),
              QStringLiteral("/run/user/1000/") + KeyCommandAddress::fileName(caption));
}

TEST(KeyCommandAddress, TheRuntimeFolderIsXdgRuntimeDirWhenSet)
{
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", "/run/user/4242");
    // A set XDG_RUNTIME_DIR is returned as the path unchanged; FindOnly is enough because nothing
    // has to be made.
    const auto folder = KeyCommandAddress::runtimeFolder(KeyCommandAddress::Creation::FindOnly);
    EXPECT_EQ(folder.path, QStringLiteral("/run/user/4242"));
}

TEST(KeyCommandAddress, WithoutXdgRuntimeDirAPrivateFolderIsMadeAndChecked)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // With XDG_RUNTIME_DIR emptied and TMPDIR pointed at the temporary directory, the fallback
    // folder is expected at TMPDIR/quenby-runtime-<uid>.
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", QByteArray());
    const ScopedEnvironment tmp("TMPDIR", QFile::encodeName(temp.path()));
    const QString expected = temp.path() + QStringLiteral("/quenby-runtime-") + QString::number(getuid());

    // A sender only looks: a missing folder means no window, and nothing is made.
    const auto missing = KeyCommandAddress::runtimeFolder(KeyCommandAddress::Creation::FindOnly);
    EXPECT_TRUE(missing.path.isEmpty());
    // An absent folder under FindOnly is not an error: both path and error come back empty.
    EXPECT_TRUE(missing.error.isEmpty());
    EXPECT_FALSE(QFile::exists(expected));

    const auto made = KeyCommandAddress::runtimeFolder(KeyCommandAddress::Creation::CreateMissing);
    ASSERT_EQ(made.path, expected) << made.error.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(expected).constData(), &info), 0);
    // Masking with 0777 compares only the permission bits, not the file type bits of st_mode.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(KeyCommandAddress::runtimeFolder(KeyCommandAddress::Creation::FindOnly).path, expected);

    // Opened to others, it is not trusted any more.
    ASSERT_EQ(::chmod(QFile::encodeName(expected).constData(), 0755), 0);
    // CreateMissing does not repair the mode of an existing folder; it reports an error and gives
    // no path.
    const auto opened = KeyCommandAddress::runtimeFolder(KeyCommandAddress::Creation::CreateMissing);
    EXPECT_TRUE(opened.path.isEmpty());
    EXPECT_FALSE(opened.error.isEmpty());
}

TEST(KeyCommandAddress, ALinkInThePlaceOfThePrivateFolderIsRefused)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", QByteArray());
    const ScopedEnvironment tmp("TMPDIR", QFile::encodeName(temp.path()));
    const QString place = temp.path() + QStringLiteral("/quenby-runtime-") + QString::number(getuid());
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("elsewhere")));
    ASSERT_EQ(::chmod(QFile::encodeName(temp.filePath(QStringLiteral("elsewhere"))).constData(), 0700), 0);
    // The link's target is itself a 0700 directory, so a refusal here turns on the link, not on
    // the target's mode.
    ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("elsewhere")), place));

    // Both modes refuse the link, so a sender cannot be led to a socket that a receiver would not
    // create.
    for (auto creation : {KeyCommandAddress::Creation::CreateMissing, KeyCommandAddress::Creation::FindOnly}) {
        const auto folder = KeyCommandAddress::runtimeFolder(creation);
        EXPECT_TRUE(folder.path.isEmpty());
        EXPECT_FALSE(folder.error.isEmpty());
    }
}

TEST(KeyCommandPeer, OnlyTheSameUserIsHeard)
{
    struct Case {
        std::optional<uid_t> peer;
        uid_t own;
        bool accepted;
    };
    // Equal ids are accepted, root included. A peer whose id could not be read (nullopt) is
    // refused even when the process is root, and root is not accepted by an ordinary user.
    const Case cases[] = {
        {1000, 1000, true}, {0, 0, true}, {65534, 1000, false}, {1000, 0, false}, {0, 1000, false}, {std::nullopt, 1000, false},
        {std::nullopt, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCommandPeer::accepts(c.peer, c.own), c.accepted) << (c.peer ? int(*c.peer) : -1) << " " << c.own;
}

}  // namespace
}  // namespace quenby
