#include "shell/ScreenArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

QRect availableAreaFor(const QWidget* window)
{
    QScreen* screen = nullptr;
    if (window && window->parentWidget())
        screen = QGuiApplication::screenAt(window->parentWidget()->window()->geometry().center());
    if (!screen && window)
        screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
