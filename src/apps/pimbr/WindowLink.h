#pragma once

#include <QPointer>

#include "platform/core/KeyCommandChannel.h"

namespace quenby::pimbr {

class PimbrWindow;

// The window's end of the key-command channel, under the caption "Pimbrel[Vorliskアプリ]": the
// key command "123_1" (Quenby's toolbar command 3) offers the address Quenby wrote, and the
// activation message brings the window forward. Installed before the window exists, so that a
// second start finds the first one listening and ends.
class WindowLink {
public:
    explicit WindowLink(KeyCommandChannel& channel) : m_channel(channel) {}
    KeyCommandChannel::InstallResult install();
    void attach(PimbrWindow* window) { m_window = window; }

private:
    KeyCommandChannel& m_channel;
    QPointer<PimbrWindow> m_window;
};

}  // namespace quenby::pimbr
