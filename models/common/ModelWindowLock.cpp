// The window mask over a locked preset and its unlock box.

#include "device/DeviceTables.h"
#include "models/common/ModelWindow.h"

#include <QDebug>

void ModelWindow::onTrigleWindowMask(int mode, bool enable)
{
    qDebug().noquote() << where("onTrigleWindowMask") << mode << (enable ? "true" : "false");
}

void ModelWindow::onPopSceneLoadUnlock()
{
    const int id = LivePresetImage.header.currentSoundEffect;
    if (id <= 0 || id >= kPresetCount) {
        qDebug() << "preset is 0, unlock return.";
        return;
    }
}

void ModelWindow::onSyncUnlockScene(int index)
{
    qDebug().noquote() << where("onSyncUnlockScene") << index;
    if (index <= 0 || index >= kPresetCount) {
        qDebug() << "onSyncUnlockScene preset is 0, return.";
        return;
    }
}
