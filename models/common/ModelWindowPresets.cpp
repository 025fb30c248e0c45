// Presets: recall from the device (also read-only), preset files, names and passwords.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "models/common/ModelWindow.h"
#include "models/common/WindowTables.h"
#include "presets/CCNetworkManager.h"
#include "presets/CCPwdForgetInputBox.h"
#include "presets/UpdateService.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCProgressPopups.h"
#include "shell/CCTitleBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {
// The window's lock of the running preset follows the lock table whenever the table changes, not
// only when the running preset does: the save buttons and the one-preset file read it.
void readRunningLock()
{
    PresetHeader& h = LivePresetImage.header;
    const int id = h.currentSoundEffect;
    if (id < kFirstLockablePreset || id > kLastLockablePreset)
        return;
    h.passwordEn = PresetLockTable[id].enabled != 0 ? 1 : 0;
    if (h.passwordEn != 0)
        writeNameField(h.password, int(sizeof h.password), presetLockPassword(id));
}
} // namespace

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

bool ModelWindow::transferRunning() const
{
    return m_dsp && m_dsp->transferRunning();
}

void ModelWindow::onTransferAbandoned(DSPCommunicator::Transfer kind)
{
    using T = DSPCommunicator::Transfer;
    qDebug().noquote() << where("onTransferAbandoned") << "transfer" << kind << "given up";
    // A recall's answer is its first step: only then was its preset being read.
    const bool recallRead
        = kind == T::Recall && m_transfers->steps(TransferProgress::Kind::InitialRead) > 0 && !m_recallReadOnly;
    // Every counter starts again with the next transfer (a finished one starts again at its end).
    m_transfers->abandon();
    // The progress ends without reaching 100 %: nothing is reported as written or read.
    switch (kind) {
    case T::PresetsRead:
        emit loadMultiSceneInPcFrames(-1);
        break;
    case T::PresetsWrite:
    case T::PresetWrite:
        emit saveMultiSceneToPcFrames(-1);
        break;
    case T::Recall:
    case T::OpeningRead:
    case T::FactoryReset:
        m_transfers->closePopup();
        if (kind == T::FactoryReset)
            CCFactoryGoingBox::resetEnded();
        // The recall cleared the ties shown; the record still holds them, and the next edit sends
        // what is shown, so show the record again.
        if (kind == T::Recall) {
            m_recallAbandoned = true;
            reloadScene();
        }
        // The unit runs a record the window did not read whole.
        if (kind == T::OpeningRead || recallRead)
            unitNotShown(recallRead ? "recall's read" : "opening read");
        break;
    default:
        break;
    }
}

bool ModelWindow::onLoadSingleSceneOnDsp(int scene, bool readOnly)
{
    qDebug().noquote() << where("onLoadSingleSceneOnDsp") << scene << readOnly;
    // The recall would run a preset half written. The flag its caller set belongs to the recall
    // that runs: kept for a read-only one still waiting for its answer, else dropped.
    if (!m_dsp->beginTransfer(DSPCommunicator::Transfer::Recall)) {
        m_dsp->setSuppressPresetReread(m_recallReadOnly && m_dsp->transfer() == DSPCommunicator::Transfer::Recall);
        return false;
    }
    m_recallReadOnly = readOnly;
    // The recalled preset brings its own mutes: a solo ends with the recall.
    endSoloShown();
    clearTiesShown();
    if (readOnly) {
        // The locked preset plays but is never read back into the window, whoever asked.
        m_dsp->setSuppressPresetReread(true);
        resetScene();
    }
    emit loadSingleSceneOnDsp(scene);
    onTrigleWindowMask(1, readOnly);
    setSceneEditable(!readOnly);
    if (readOnly)
        return true;
    // Earlier popups have closed themselves; the newest one is the one the progress drives.
    CCUsbLoading* popup = m_transfers->openPopup();
    m_recallAbandoned = false;
    popup->exec();
    return !std::exchange(m_recallAbandoned, false);
}

void ModelWindow::onLoadSingleSceneInPc(QString filename)
{
    qDebug().noquote() << where("onLoadSingleSceneInPc") << filename;
    const bool wasShown = m_tuningShown;
    // The file is checked (model, JSON, password) before anything changes. When it goes ahead the
    // protocol object reports the new tuning, whose reload replaces every tie and copy path.
    if (!m_dsp->loadSinglePrefFromFile(filename))
        return;
    // The file's preset brings its own mutes: a solo ends with the load.
    endSoloShown();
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
    // Reports success only when the file was written; a file it writes loads back to the same record.
    m_dsp->saveSinglePrefToFile(filename);
}

void ModelWindow::onSaveMultiSceneToPc(QString filename)
{
    qDebug().noquote() << where("onSaveMultiSceneToPc") << filename;
    m_dsp->fetchPrefsToFile(filename);
}

void ModelWindow::onLoadMultiSceneInPc(QString filename)
{
    qDebug().noquote() << where("onLoadMultiSceneInPc") << filename;
    m_dsp->loadPrefsFromFile(filename);
}

void ModelWindow::forgetDeletedPresets(int mask)
{
    PresetHeader& h = LivePresetImage.header;
    const int running = h.currentSoundEffect;
    for (int k = 1; k < kPresetCount; ++k)
        if (mask & (1 << (k - 1)))
            setSceneName(k, QString());
    // Not left to the next heartbeat: the caption would name the deleted preset until then.
    setCurPreset(running);
    if (running < kFirstLockablePreset || running > kLastLockablePreset || !(mask & (1 << (running - 1))))
        return;
    h.passwordEn = 0;
    std::memset(h.password, 0, sizeof h.password);
}

void ModelWindow::onSetSingleSceneName(char* name, int scene)
{
    setSceneName(scene, QString::fromUtf8(name ? name : ""));
}

void ModelWindow::onChangePresetPwd(uchar id, uchar enable, QString pwd)
{
    // The password itself never reaches the log.
    qDebug().noquote() << where("onChangePresetPwd") << "id:" << id << "enable:" << enable;
    // A firmware without passwords would never answer the write.
    if (!PasswordSupportFlag) {
        qDebug().noquote() << where("onChangePresetPwd") << "the firmware has no passwords, nothing sent";
        return;
    }
    if (!m_dsp->beginTransfer(DSPCommunicator::Transfer::PasswordWrite))
        return;
    const QByteArray bytes = pwd.toLatin1();
    m_dsp->dsp_send_preset_pwd_para(id, enable, bytes.constData());
    readRunningLock();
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
    // The recovery box stays open and waits no more, so the code can be sent again.
    qDebug().noquote() << where("onCodeCheckFailed");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<CCPwdForgetInputBox*>(window))
            box->onCodeCheckFailed();
    }
    CCMessageBox::showWarning(
        nullptr, tr("提示"), tr("超级密码未能验证，请检查网络后重试。"), 0x400, CCMessageBox::WarningIcon);
}

void ModelWindow::onSceneAskUnlock(int id)
{
    qDebug().noquote() << where("onSceneAskUnlock") << id;
    m_tuningShown = false;
    onTrigleWindowMask(0, true);
}
