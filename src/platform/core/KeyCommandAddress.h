#pragma once

#include <QString>

namespace quenby {

// Where a window's key-command channel listens: a Unix socket named after the window's caption,
// in $XDG_RUNTIME_DIR, or, where that is unset, in a folder of the user's own under the temporary
// folder ("quenby-runtime-" + the user id, mode 0700). The file name is "quenby-kc-" and the
// first 16 bytes of the SHA-256 digest of the caption's UTF-8, in lower-case hex, so any caption
// gives a short, safe name and a sender that knows the caption finds the window.
class KeyCommandAddress {
public:
    enum class Creation { CreateMissing, FindOnly };

    struct Folder {
        QString path;   // empty when there is none
        QString error;  // why there is none, when it is not simply missing
        QString refused;  // with error: the fallback folder that cannot be used
    };

    static QString fileName(const QString& caption);
    static QString socketPath(const QString& folder, const QString& caption);

    // The folder of the sockets. The fallback folder must be a real folder (no link) owned by
    // this user and closed to everyone else; another one in its place is refused, not used.
    static Folder runtimeFolder(Creation creation);
};

}  // namespace quenby
