#include "shell/ScreenArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QPoint positionInside(const QRect& window, const QRect& available)
{
    // Right and bottom first: a window larger than the area then ends at its top-left corner.
    const int x = std::max(available.left(), std::min(window.left(), available.right() + 1 - window.width()));
    const int y = std::max(available.top(), std::min(window.top(), available.bottom() + 1 - window.height()));
    return QPoint(x, y);
}

QPoint cornerInside(const QRect& window, int titleHeight, const QRect& available)
{
    const int x = std::max(available.left(), std::min(window.left(), available.right()));
    const int y = std::max(available.top(), std::min(window.top(), available.bottom() + 1 - titleHeight));
    return QPoint(x, y);
}

namespace {
// The screen holding the window's centre, among those of the desktop the window is on: X screens of
// one display each start at 0,0.
QScreen* screenAtCentre(const QWidget* window)
{
    const QPoint centre = window->geometry().center();
    if (QWindow* handle = window->windowHandle())
        if (QScreen* own = handle->screen())
            if (QScreen* at = own->virtualSiblingAt(centre))
                return at;
    return QGuiApplication::screenAt(centre);
}
} // namespace

void centreOnWindow(QWidget* popup, const QWidget* window)
{
    if (!popup || !window || !window->isVisible())
        return;
    if (QWindow* shownOn = window->windowHandle()) {
        popup->winId();
        popup->windowHandle()->setScreen(shownOn->screen());
    }
    QRect at(QPoint(), popup->size());
    at.moveCenter(window->frameGeometry().center());
    popup->move(at.topLeft());
}

QRect availableAreaFor(const QWidget* window)
{
    QScreen* screen = nullptr;
    if (window && window->parentWidget())
        screen = screenAtCentre(window->parentWidget()->window());
    if (!screen && window)
        screen = screenAtCentre(window);
    if (!screen && window && window->windowHandle())
        screen = window->windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
