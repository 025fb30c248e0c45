// Presets: recall from the device (also read-only), preset files, names and passwords.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "models/common/ModelWindow.h"
#include "models/common/WindowTables.h"
#include "presets/CCNetworkManager.h"
#include "presets/UpdateService.h"
#include "shell/CCMessageBox.h"
#include "shell/CCProgressPopups.h"

#include <QDebug>
#include <QTimer>

void ModelWindow::dispatchFrame(unsigned char* frame)
{
    m_dsp->dispatchReply(frame);
}

bool ModelWindow::presetLockEnabled(int id)
{
    return id >= 0 && id < kPresetCount && PresetLockTable[id].enabled != 0;
}

QString ModelWindow::presetLockText(int id)
{
    return QString::fromLatin1(presetLockPassword(id));
}

void ModelWindow::watchTransfer(Progress kind)
{
    if (!m_transferWatch) {
        m_transferWatch = new QTimer(this);
        m_transferWatch->setSingleShot(true);
        m_transferWatch->setInterval(kTransferTimeoutMs);
        connect(m_transferWatch, &QTimer::timeout, this, &ModelWindow::onTransferTimeout);
    }
    m_transferKind = kind;
    m_steps[int(kind)] = 0;
    m_transferWatch->start();
}

bool ModelWindow::transferWatched() const
{
    return m_transferWatch && m_transferWatch->isActive();
}

void ModelWindow::transferPiece(Progress kind, bool isLast)
{
    if (!transferWatched() || kind != m_transferKind)
        return;
    if (isLast)
        m_transferWatch->stop();
    else
        m_transferWatch->start();
}

void ModelWindow::onTransferTimeout()
{
    const Progress kind = m_transferKind;
    qDebug().noquote() << where("onTransferTimeout") << "no reply for" << kTransferTimeoutMs << "ms, transfer"
                       << int(kind) << "given up";
    m_dsp->abandonTransfers();
    m_steps[int(kind)] = 0;
    m_loadingProgress = 0;
    // The progress ends without reaching 100 %: nothing is reported as written or read.
    switch (kind) {
    case Progress::PresetsRead:
        emit loadMultiSceneInPcFrames(-1);
        break;
    case Progress::PresetsWrite:
    case Progress::PresetWrite:
        emit saveMultiSceneToPcFrames(-1);
        break;
    case Progress::PresetRecall:
    case Progress::InitialRead:
        m_steps[int(Progress::InitialRead)] = 0;
        if (m_loadingPopup)
            m_loadingPopup->close();
        // The recall cleared the ties shown; the record still holds them, and the next edit sends
        // what is shown, so show the record again.
        if (kind == Progress::PresetRecall)
            reloadScene();
        break;
    }
    CCMessageBox::showWarning(nullptr, tr("提示"), tr("预设传输超时，未完成！"), 0x400, CCMessageBox::WarningIcon);
}

void ModelWindow::onLoadSingleSceneOnDsp(int scene, bool readOnly)
{
    qDebug().noquote() << where("onLoadSingleSceneOnDsp") << scene << readOnly;
    // The recall would run a preset half written; the read-only one asked not to be read back.
    if (m_dsp->refusedWhileUploading()) {
        SuppressPresetReread = false;
        return;
    }
    clearTiesShown();
    m_dsp->resetInitDone();
    if (readOnly) {
        // The locked preset plays but is never read back into the window, whoever asked.
        SuppressPresetReread = true;
        resetScene();
    }
    emit loadSingleSceneOnDsp(scene);
    onTrigleWindowMask(1, readOnly);
    setSceneEditable(!readOnly);
    if (!readOnly) {
        // Earlier popups have closed themselves; the newest one is the one the progress drives.
        CCUsbLoading* popup = new CCUsbLoading(nullptr);
        popup->setAttribute(Qt::WA_DeleteOnClose);
        m_loadingPopup = popup;
        m_loadingProgress = 1;
        watchTransfer(Progress::PresetRecall);
        m_steps[int(Progress::InitialRead)] = 0;
        popup->exec();
    }
}

void ModelWindow::onLoadSingleSceneInPc(QString filename)
{
    qDebug().noquote() << where("onLoadSingleSceneInPc") << filename;
    m_loadingProgress = 0;
    const bool wasShown = m_tuningShown;
    // The file is checked (model, JSON, password) before anything changes. When it goes ahead the
    // protocol object reports the new tuning, whose reload replaces every tie and copy path.
    if (!m_dsp->loadSinglePrefFromFile(filename))
        return;
    watchTransfer(Progress::PresetWrite);
    // Under the mask of a locked preset that report only showed the names: the panels must show
    // the file's tuning before the mask goes, or the next edit would send what they held before.
    if (!wasShown)
        reloadScene();
    qDebug().noquote() << where("onLoadSingleSceneInPc") << "onSceneDataReload";
    QVector<int> groups(kGroupsWords, 0);
    groups[0] = LivePresetImage.header.subWooferValues;
    for (int i = 0; i < 16; ++i)
        groups[1 + i] = LivePresetImage.header.delayLinkGroups[i];
    emit groupsToWorker(groups);
    onTrigleWindowMask(1, false);
}

void ModelWindow::onSaveSingleSceneToPc(QString filename)
{
    qDebug().noquote() << where("onSaveSingleSceneToPc") << filename;
    // Reports success only when the file was written.
    m_dsp->saveSinglePrefToFile(filename);
}

void ModelWindow::onSaveMultiSceneToPc(QString filename)
{
    qDebug().noquote() << where("onSaveMultiSceneToPc") << filename;
    if (!m_dsp->fetchPrefsToFile(filename))
        return;
    m_loadingProgress = 0;
    watchTransfer(Progress::PresetsRead);
}

void ModelWindow::onLoadMultiSceneInPc(QString filename)
{
    qDebug().noquote() << where("onLoadMultiSceneInPc") << filename;
    if (m_dsp->loadPrefsFromFile(filename)) {
        m_loadingProgress = 0;
        watchTransfer(Progress::PresetsWrite);
    }
}

void ModelWindow::onSetSingleSceneName(char* name, int scene)
{
    setSceneName(scene, QString::fromUtf8(name ? name : ""));
}

void ModelWindow::onChangePresetPwd(uchar id, uchar enable, QString pwd)
{
    // The password itself never reaches the log.
    qDebug().noquote() << where("onChangePresetPwd") << "id:" << id << "enable:" << enable;
    const QByteArray bytes = pwd.toLatin1();
    m_dsp->dsp_send_preset_pwd_para(id, enable, bytes.constData());
}

void ModelWindow::onCheckPwdValid(QString pwd)
{
    const QUrl url = UpdateService::checkValidUrl(pwd);
    qDebug().noquote() << where("onCheckPwdValid") << UpdateService::logSafeUrl(url);
    m_network->request(url);
}

void ModelWindow::onReplyPwdValid(bool valid)
{
    notifyPasswordValid(valid);
    emit passwordValid(valid);
}

void ModelWindow::onCodeCheckFailed()
{
    // The recovery box stays open as it is, so the code can be sent again.
    qDebug().noquote() << where("onCodeCheckFailed");
    CCMessageBox::showWarning(
        nullptr, tr("提示"), tr("超级密码未能验证，请检查网络后重试。"), 0x400, CCMessageBox::WarningIcon);
}

void ModelWindow::onSceneAskUnlock(int id)
{
    qDebug().noquote() << where("onSceneAskUnlock") << id;
    m_tuningShown = false;
    onTrigleWindowMask(0, true);
}
