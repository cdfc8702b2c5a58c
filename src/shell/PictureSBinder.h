#pragma once

namespace quenby {

class PictureS;
class SenderLibrary;

// The sender panel's buttons bound to the sender library: save or recall by the panel's mode,
// then the panel closes; delete, and the panel stays.
class PictureSBinder {
public:
    static void bind(PictureS& panel, SenderLibrary& library);
};

}  // namespace quenby
