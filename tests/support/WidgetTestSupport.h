#pragma once

// Input and modal-dialog helpers shared by the widget test binaries.

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

namespace WidgetTest {

// Mouse events sent straight to a widget with explicit global positions, so drags work the same on
// every platform plugin.
inline void press(QWidget* w, QPoint global, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonPress, w->mapFromGlobal(global), global, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void move(QWidget* w, QPoint global, Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void release(QWidget* w, QPoint global, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonRelease, w->mapFromGlobal(global), global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// One mouse event at a widget position, with an explicit global position.
inline void sendMouse(
    QWidget* target, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A drag on a handle: press, one move per step of travel, release.
inline void drag(QWidget* handle, const std::vector<QPoint>& travel, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint start = handle->mapToGlobal(QPoint(handle->width() / 2, handle->height() / 2));
    press(handle, start, button);
    for (const QPoint& d : travel)
        move(handle, start + d, button);
    release(handle, start + (travel.empty() ? QPoint() : travel.back()), button);
}

// A wheel turn of one notch; positive steps turn it away from the user.
inline bool wheel(QWidget* w, int notches)
{
    const QPoint pos(w->width() / 2, w->height() / 2);
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(w, &e);
}

// A wheel turn of the installer's mouse with the pointer at a point of the screen over window,
// handed to the window as the platform hands it: Qt finds the widget under the pointer, gives the
// focus to one that takes it by the wheel, and passes the turn up the parents until one takes it.
inline void wheelAtPointer(QWidget* window, QPoint global, int notches)
{
    QWheelEvent e(QPointF(window->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, 120 * notches),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(window->windowHandle(), &e);
}

// Types any text, also characters that have no key of their own, one key event per character.
inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The int arguments of one recorded signal.
inline QList<int> intArgs(const QList<QVariant>& args)
{
    QList<int> values;
    for (const QVariant& v : args)
        values << v.toInt();
    return values;
}

// Gives w the application's focus and returns whether it has it. The window is activated and the focus set
// again on each turn: on a loaded machine a late (de)activation left over from an earlier window can take
// the focus away after it was set once.
inline bool focusOn(QWidget* w, int timeoutMs = 30000)
{
    QWidget* window = w->window();
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (QApplication::activeWindow() != window || !QTest::qWaitForWindowActive(window, 0)) {
            // Let the platform's own activation arrive before the focus is set, so it cannot move it.
            QApplication::setActiveWindow(window);
            const bool active = QTest::qWaitForWindowActive(window, int(qMax<qint64>(1, deadline.remainingTime())));
            Q_UNUSED(active) // the focus check below decides
        }
        if (!w->hasFocus())
            w->setFocus();
        if (w->hasFocus())
            return true;
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
}

// Runs fn on the first modal widget of type T once it is active, so a test can answer an exec() it
// is about to start. Gives up only when both timeoutMs / 5 timer turns and max(timeoutMs, 30 s)
// have passed: a loaded machine gets time to show the dialog.
// The waiters of whenModal still waiting, children of one object.
inline QObject& modalWaiters()
{
    static QObject* const waiters = new QObject;
    return *waiters;
}

// Drops every waiter still waiting: a test whose rows share the application calls it at a row's
// end, so that no waiter answers the next row's dialog with what the ended row left behind.
inline void dropModalWaiters()
{
    qDeleteAll(modalWaiters().findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly));
}

template <typename T> void whenModal(std::function<void(T*)> fn, int timeoutMs = 2000)
{
    auto* timer = new QTimer(&modalWaiters());
    auto tries = std::make_shared<int>(0);
    const QDeadlineTimer deadline(qMax(timeoutMs, 30000));
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, deadline, fn, timeoutMs] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            fn(modal);
        } else if (++*tries > timeoutMs / 5 && deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace WidgetTest
