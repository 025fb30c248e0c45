#pragma once

#include "models/common/ModelProfile.h"
#include "tests/shell/ShellTestSupport.h" // whenModal

#include <QApplication>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// Every test class of the binary registers itself here; main runs them one after the other.
namespace ModelsTests {

using Factory = std::function<QObject*()>;
std::vector<Factory>& registry();

struct Registrar
{
    explicit Registrar(Factory f) { registry().push_back(std::move(f)); }
};

#define MODELS_TEST(Class) static ModelsTests::Registrar registrar_##Class([] { return new Class; })

// A small model that exists only here: 6 outputs, 4 inputs, pairs 1 and 2 of 3 bridgeable, 8 sources
// of its own, 6 link words. It proves that the shared classes take every count from the profile.
const ModelProfile& smallProfile();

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

// A wheel turn of one notch; positive steps turn it away from the user.
inline bool wheel(QWidget* w, int notches)
{
    const QPoint pos(w->width() / 2, w->height() / 2);
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(w, &e);
}

// Resets the live record's channel names, switches, levels and the solo mask before a test.
void resetLive();

} // namespace ModelsTests
