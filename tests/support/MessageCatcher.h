#pragma once

// Closes every message box that comes up while it lives and keeps the text of the last one, so a
// test can start a step that may warn (and would otherwise wait on the box) and read the warning.

#include "shell/CCMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

struct MessageCatcher
{
    QString text; // the last box's text; empty while none came up
    QTimer timer;
    MessageCatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<CCMessageBox*>(QApplication::activeModalWidget())) {
                text = box->message();
                box->close();
            }
        });
        timer.start(20);
    }
};
