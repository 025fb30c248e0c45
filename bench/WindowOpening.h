#pragma once

// Waits until a model window has read the unit's tuning and shows it (30 s at most).

#include "shell/CCFrameless.h"

#include <QEventLoop>
#include <QTimer>

inline void waitUntilTuningShown(CCFrameless* window)
{
    QEventLoop shown;
    QObject::connect(window, &CCFrameless::loadingSceneProgess, &shown, [&shown](int value) {
        if (value >= 100)
            shown.quit();
    });
    QTimer::singleShot(30000, &shown, &QEventLoop::quit);
    shown.exec();
}
