#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace quenby::test {

// Serves the event loop, so a channel on this thread answers its senders, until done() holds or
// the time is up; says whether done() holds. Unlike QTest::qWaitFor it never sleeps between
// events, so thousands of round trips take no longer than they must. It runs no QEventLoop of
// its own, since after a window's closing has asked the application to exit one would return
// at once.
template <typename Predicate>
bool ServeUntil(Predicate done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Wakes the wait below now and then, since a sender thread that finishes sends no event.
    QTimer tick;
    tick.start(1);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

}  // namespace quenby::test
