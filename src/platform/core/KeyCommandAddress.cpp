/*
 * Names the socket of a window's key-command channel and finds the folder it lives in. fileName
 * hashes the caption, and socketPath joins that name to a folder. runtimeFolder prefers
 * $XDG_RUNTIME_DIR and otherwise checks, and may create, a private folder under the temporary
 * folder, reporting through Folder why that folder is refused.
 */
#include "platform/core/KeyCommandAddress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "base/SystemError.h"

namespace quenby {

namespace {

constexpr qsizetype kDigestBytes = 16;

}  // namespace

QString KeyCommandAddress::fileName(const QString& caption)
{
    const QByteArray digest = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256);
    // Sixteen bytes give 32 hex digits, so every name is "quenby-kc-" followed by 32 characters,
    // whatever the caption's length.
    return QStringLiteral("quenby-kc-") + QString::fromLatin1(digest.first(kDigestBytes).toHex());
}

QString KeyCommandAddress::socketPath(const QString& folder, const QString& caption)
{
    return folder + QLatin1Char('/') + fileName(caption);
}

KeyCommandAddress::Folder KeyCommandAddress::runtimeFolder(Creation creation)
{
    Folder folder;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // This folder is taken as the environment gives it, without being created or examined.
    if (!runtime.isEmpty()) {
        folder.path = runtime;
        return folder;
    }

    const QString path = QDir::tempPath() + QStringLiteral("/quenby-runtime-") + QString::number(getuid());
    const QByteArray native = QFile::encodeName(path);
    // An existing folder is not an error here; the checks below decide whether it may be used.
    if (creation == Creation::CreateMissing && ::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        folder.error = QStringLiteral("\"%1\" cannot be created: %2").arg(path, SystemErrorText(errno));
        folder.refused = path;
        return folder;
    }
    struct stat info {};
    // lstat reports a link as itself, so a link put in the folder's place fails the folder test
    // below.
    if (::lstat(native.constData(), &info) != 0) {
        // A folder that is simply missing, as with FindOnly, returns an empty path and no error.
        if (errno != ENOENT) {
            folder.error = QStringLiteral("\"%1\" cannot be examined: %2").arg(path, SystemErrorText(errno));
            folder.refused = path;
        }
        return folder;
    }
    // Anyone may create a name in the temporary folder first; only a folder that is this user's
    // alone is trusted with the channel.
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
        folder.error = QStringLiteral("\"%1\" is not a folder of this user's alone").arg(path);
        folder.refused = path;
        return folder;
    }
    folder.path = path;
    return folder;
}

}  // namespace quenby
