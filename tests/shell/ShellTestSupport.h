#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// Test classes register themselves; main() runs each one in turn.
struct ShellTestRegistry
{
    using Maker = std::function<std::unique_ptr<QObject>()>;
    static std::vector<Maker>& makers()
    {
        static std::vector<Maker> list;
        return list;
    }
    template <typename T> struct Add
    {
        Add()
        {
            makers().push_back([] { return std::make_unique<T>(); });
        }
    };
};
#define SHELL_TEST(Class) static ShellTestRegistry::Add<Class> s_register##Class;

// Runs fn on the first modal widget of type T once it is active, so a test can answer an exec() it
// is about to start. Gives up after about two seconds of event-loop turns (or timeoutMs).
template <typename T> void whenModal(std::function<void(T*)> fn, int timeoutMs = 2000)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, fn, timeoutMs] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            fn(modal);
        } else if (++*tries > timeoutMs / 5) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Sends one mouse event at a widget position, with an explicit global position.
inline void sendMouse(
    QWidget* target, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
