#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <vector>

// Every test class of the binary registers itself here; main runs them one after the other.
namespace ControlsTests {

using Factory = std::function<QObject*()>;
std::vector<Factory>& registry();

struct Registrar
{
    explicit Registrar(Factory f) { registry().push_back(std::move(f)); }
};

#define CONTROLS_TEST(Class) static ControlsTests::Registrar registrar_##Class([] { return new Class; })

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

// The int arguments of one recorded signal.
inline QList<int> intArgs(const QList<QVariant>& args)
{
    QList<int> values;
    for (const QVariant& v : args)
        values << v.toInt();
    return values;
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

} // namespace ControlsTests
