// Device state into the window: the link, the opening read and its progress, heartbeats, names.

#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "models/common/ModelWindow.h"
#include "shell/CCProgressPopups.h"
#include "shell/DeviceModelText.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDebug>

void ModelWindow::onTimerOut()
{
    emit usbReadWrite();
    if (!m_usbLinked)
        emit usbOpenRequest();
}

void ModelWindow::onUsbInitFinish()
{
    qDebug().noquote() << windowClass() + QStringLiteral("::onUsbInitFinish") << DeviceModelText();
    if (DeviceModelText().isEmpty())
        QCoreApplication::exit(EXIT_CODE_RESTART); // chosen by hand: restart and detect the model
    m_usbLinked = true;
    emit usbLinked(true);
}

void ModelWindow::onUsbRead(unsigned char* frame)
{
    if (!frame)
        return;
    if (frame[0] >= 0xA5)
        dispatchFrame(frame);
    delete[] frame;
}

void ModelWindow::onUsbFrame(QByteArray frame)
{
    if (frame.size() < kFrameSize)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(frame.constData());
    if (bytes[0] >= 0xA5)
        m_dsp->dispatchReply(bytes);
}

void ModelWindow::onUsbError()
{
    m_usbLinked = false;
    emit usbLinked(false);
    stopWorker();
    QCoreApplication::exit(EXIT_CODE_RESTART);
}

void ModelWindow::onInitUsbReady()
{
    if (m_tuningShown) {
        reloadScene();
    } else {
        // The opening preset is locked: only the names and the preset number until it is unlocked.
        for (int i = 0; i < kPresetCount; ++i)
            setSceneName(i, QString::fromUtf8(presetName(i)));
        setCurPreset(LivePresetImage.header.currentSoundEffect);
    }
    m_tuningShown = true;
}

int ModelWindow::stepProgress(Progress kind, bool isLast)
{
    const int index = int(kind);
    const int total = std::max(1,
        kind == Progress::InitialRead        ? m_profile.initialReadSteps
            : kind == Progress::PresetsRead  ? m_profile.presetsReadSteps
            : kind == Progress::PresetsWrite ? m_profile.presetsWriteSteps
                                             : m_profile.presetWriteSteps);
    int& counter = m_steps[index];
    if (isLast) {
        counter = 0;
        return 100;
    }
    if (counter < total)
        ++counter;
    const int progress = counter * 100 / total;
    // Reading presets into a file shows its last piece as done; the others wait for the end.
    return kind == Progress::PresetsRead ? progress : std::min(progress, 99);
}

void ModelWindow::onLoadingProgressUpdated(bool isLast)
{
    if (m_loadingProgress >= 100)
        return;
    const int progress = stepProgress(Progress::InitialRead, isLast);
    m_loadingProgress = progress;
    if (m_loadingPopup)
        m_loadingPopup->setProgress(progress);
    emit loadingSceneProgess(progress);
    if (isLast) {
        m_loadingProgress = 0;
        setFwVersion(QString::fromUtf8(
            readNameField(LivePresetImage.info.deviceVersion, int(sizeof LivePresetImage.info.deviceVersion))));
    }
}

void ModelWindow::onFetchPrefsUpdated(bool isLast)
{
    m_loadingProgress = stepProgress(Progress::PresetsRead, isLast);
    emit loadMultiSceneInPcFrames(m_loadingProgress);
}

void ModelWindow::onUploadPrefsUpdated(bool isLast)
{
    m_loadingProgress = stepProgress(Progress::PresetsWrite, isLast);
    emit saveMultiSceneToPcFrames(m_loadingProgress);
}

void ModelWindow::onUploadSinglePcToDsp(bool isLast)
{
    m_loadingProgress = stepProgress(Progress::PresetWrite, isLast);
    emit saveMultiSceneToPcFrames(m_loadingProgress);
}

void ModelWindow::onHeartbeat(int presetId, int musicSrc, int mute, int powerSave, int volValue, int subvolValue)
{
    Q_UNUSED(subvolValue);
    // The preset number comes from the device; only 0 to 6 index the name and lock tables.
    const bool presetKnown = presetId >= 0 && presetId < kPresetCount;
    if (!presetKnown) {
        qDebug().noquote() << windowClass() + QStringLiteral("::onHeartbeat") << "preset out of range:" << presetId;
    } else {
        if (presetId != LivePresetImage.header.currentSoundEffect) {
            LivePresetImage.header.currentSoundEffect = uint8_t(presetId);
            if (presetId != 0)
                LivePresetImage.header.passwordEn = presetLockEnabled(presetId) ? 1 : 0;
            onSyncUnlockScene(presetId);
        }
        setCurPreset(presetId);
    }
    setDevMute(mute);
    setPowerSave(powerSave);
    setMusicSrc(musicSrc & 0xFF);
    emit musicSrcShown(musicSrc & 0xFF);

    // Shown only; the heartbeat writes the master level nowhere and sends nothing back.
    const int dB = -((volValue & 0x7FFF) / 10);
    ++m_reloading;
    if (dB != m_masterPanel->getDb())
        m_masterPanel->setDb(dB);
    m_masterPanel->setMuteChecked((volValue & 0x8000) != 0);
    --m_reloading;
}

void ModelWindow::setMasterShown(bool mute, int dB)
{
    m_masterPanel->setMuteChecked(mute);
    m_masterPanel->setDb(dB);
}

void ModelWindow::emitSceneNames(bool toFrame)
{
    for (int i = 0; i < kPresetCount; ++i) {
        const QString name = QString::fromUtf8(presetName(i));
        setSceneName(i, name);
        emit setSceneNamefromEnv(i, name);
        if (toFrame)
            emit sceneNameChangedfromEnv(i, name);
    }
}

void ModelWindow::onSceneNameUpdate()
{
    emitSceneNames(true);
}

void ModelWindow::onChannelChange(int chn)
{
    const int ch = chn - 1;
    if (ch < 0 || ch >= outputs()) {
        qDebug().noquote() << windowClass() + QStringLiteral("::onChannelChange") << "error!!!!" << chn;
        return;
    }
    if (m_currentCh < m_eqPanels.size() && m_eqPanels[m_currentCh])
        m_eqPanels[m_currentCh]->hide();
    if (m_currentCh < m_filterPanels.size() && m_filterPanels[m_currentCh])
        m_filterPanels[m_currentCh]->hide();
    m_currentCh = ch;
    emit currentChannelShown(ch);
    if (ch < m_eqPanels.size() && m_eqPanels[ch])
        m_eqPanels[ch]->show();
    if (ch < m_filterPanels.size() && m_filterPanels[ch])
        m_filterPanels[ch]->show();
    reconcileCopyLinks();
    qDebug() << "当前通道是:" << chn;
    update();
}

void ModelWindow::onShowInputDetail()
{
    // The high-level input panel is the model's (it needs the input editors).
    qDebug().noquote() << windowClass() + QStringLiteral("::onShowInputDetail");
}
