#pragma once

#include <optional>
#include <sys/types.h>

namespace quenby {

// Who may hand this window a key command: a process of the same user, and no one else. The
// socket's folder is closed to others already; the check of the peer's credentials holds even
// where a folder is not.
class KeyCommandPeer {
public:
    // peerUid: the connecting process's user as the kernel reports it; nothing when it could
    // not be learnt, which is refused.
    static bool accepts(std::optional<uid_t> peerUid, uid_t ownUid);

    // The user of the process at the other end of a connected Unix socket.
    static std::optional<uid_t> peerUid(int socket);
};

}  // namespace quenby
