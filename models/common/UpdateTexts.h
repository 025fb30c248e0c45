#pragma once

#include <QCoreApplication>

// The update path speaks for its window: its texts are translated in the window's context.
class WindowTexts
{
    Q_DECLARE_TR_FUNCTIONS(ModelWindow)
};
