// QTest::qWait for every test binary: it runs the event loop for the time asked, handling each
// event as it comes. QtCore's own sleeps 10 ms between passes of the loop, so a window that trades
// a request for an answer on each pass ran its worker at 100 steps a second whatever step the test
// set, and every QTRY_* macro, which waits through qWait, waited the same way. This definition is
// linked into each test program, where it takes the place of QtCore's.

#include "EventLoopWait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>

void QTest::qWait(int ms)
{
    const QDeadlineTimer deadline(qMax(ms, 0), Qt::PreciseTimer);
    // Wakes the loop at least every millisecond: a wait may be for a state another thread changes
    // without posting anything here.
    QTimer tick;
    const bool ticks = QThread::currentThread()->eventDispatcher() != nullptr;
    if (ticks) {
        tick.setTimerType(Qt::PreciseTimer);
        tick.start(1);
    }
    do {
        const QEventLoop::ProcessEventsFlags flags
            = ticks && ms > 0 ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents;
        QCoreApplication::processEvents(flags);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!ticks && !deadline.hasExpired())
            QThread::msleep(1);
    } while (!deadline.hasExpired());
}

bool waitFor(const std::function<bool()>& done, int ms, int stepMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= ms)
            return false;
        QTest::qWait(stepMs);
    }
    return true;
}
