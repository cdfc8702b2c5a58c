/*
 * Decides whether a connecting process may send key commands by asking the kernel for its user
 * with SO_PEERCRED and comparing that with this process's user.
 */
#include "platform/core/KeyCommandPeer.h"

#include <sys/socket.h>

namespace quenby {

bool KeyCommandPeer::accepts(std::optional<uid_t> peerUid, uid_t ownUid)
{
    // A peer whose user is unknown is refused like a different user.
    return peerUid && *peerUid == ownUid;
}

std::optional<uid_t> KeyCommandPeer::peerUid(int socket)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    // A short credentials structure counts as unknown.
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

}  // namespace quenby
