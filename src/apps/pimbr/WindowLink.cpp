#include "apps/pimbr/WindowLink.h"

#include <QTimer>

#include "apps/pimbr/PimbrWindow.h"
#include "suite/SuiteNames.h"

namespace quenby::pimbr {

KeyCommandChannel::InstallResult WindowLink::install()
{
    KeyCommandChannel::Handlers handlers;
    handlers.keyCommand = [this](quint32, const QString& text) {
        // The text comes with the zero byte that ends it, as a C string would.
        const QString command = text.left(text.indexOf(QChar(0)));
        // Quenby waits for the answer; the offer, which waits for the user, comes after it.
        if (m_window && command == QLatin1String("123_1")) {
            QPointer<PimbrWindow> window = m_window;
            QTimer::singleShot(0, window, [window] {
                if (window)
                    window->offerReceivedAddress();
            });
        }
    };
    handlers.activate = [this] {
        if (m_window) {
            m_window->showNormal();
            m_window->raise();
            m_window->activateWindow();
        }
    };
    return m_channel.install(SuiteNames::kAddressBookCaption, handlers);
}

}  // namespace quenby::pimbr
