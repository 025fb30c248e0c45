// Device state into the window: the link, the opening read and its progress, heartbeats, names.

#include "controls/CCTotalVolPanel.h"
#include "controls/ChannelTables.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/SourceCodes.h"
#include "eq/CCSPlineEqPanel.h"
#include "eq/HighInputPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelWindow.h"
#include "presets/CCIbisConfig.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCProgressPopups.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"
#include "shell/Startup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <cstring>
#include <utility>

namespace {
// The power-save times the settings dialog offers, in seconds.
constexpr int kPowerSaveLowest = CCIbisConfig::kPowerLowest;
constexpr int kPowerSaveHighest = CCIbisConfig::kPowerHighest;
} // namespace

void ModelWindow::onUsbInitFinish()
{
    qDebug().noquote() << windowClass() + QStringLiteral("::onUsbInitFinish") << DeviceModelText();
    if (DeviceModelText().isEmpty())
        QCoreApplication::exit(EXIT_CODE_RESTART); // chosen by hand: restart and detect the model
    // The worker reads the live tuning shortly after each open: nothing else may begin before it.
    m_dsp->beginTransfer(DSPCommunicator::Transfer::OpeningRead);
    m_openingRead = true;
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
    if (bytes[0] >= 0xA5) {
        m_dsp->dispatchReply(bytes);
        takeSoloAnswer(bytes, true);
    }
    m_recordView->replyTaken();
}

void ModelWindow::onUsbError()
{
    // A worker that fails steps on until it is stopped, so more errors may be queued behind the
    // first; one that came in while the installer reads the lost link's message would restart at
    // once and take the message away unread.
    if (m_linkEnded)
        return;
    m_linkEnded = true;
    m_usbLinked = false;
    emit usbLinked(false);
    stopWorker();
    // Whatever transfer ran ends with the link, and the installer is told before the restart.
    m_dsp->abandonTransfers();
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

void ModelWindow::onLoadingProgressUpdated(bool isLast)
{
    // The protocol object reports only the steps of a read of the live tuning here.
    const int progress = stepProgress(Progress::InitialRead, isLast);
    m_transfers->setProgress(progress);
    if (CCUsbLoading* popup = m_transfers->popup())
        popup->setProgress(progress);
    emit loadingSceneProgess(progress);
    if (isLast) {
        // A factory reset ends with this read: its notice, if one is open, waits for nothing more.
        CCFactoryGoingBox::resetEnded();
        m_transfers->setProgress(0);
        setFwVersion(QString::fromUtf8(
            readNameField(LivePresetImage.info.deviceVersion, int(sizeof LivePresetImage.info.deviceVersion))));
        // The unit is known by now (its serial came before the version).
        if (std::exchange(m_openingRead, false))
            putBackInstallerMutes();
        unitShown();
    }
}

void ModelWindow::onFetchPrefsUpdated(bool isLast)
{
    m_transfers->setProgress(stepProgress(Progress::PresetsRead, isLast));
    emit loadMultiSceneInPcFrames(loadingProgress());
}

void ModelWindow::onUploadPrefsUpdated(bool isLast)
{
    m_transfers->setProgress(stepProgress(Progress::PresetsWrite, isLast));
    emit saveMultiSceneToPcFrames(loadingProgress());
}

void ModelWindow::onUploadSinglePcToDsp(bool isLast)
{
    m_transfers->setProgress(stepProgress(Progress::PresetWrite, isLast));
    emit saveMultiSceneToPcFrames(loadingProgress());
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
    // Bit 15 switches power save on; the seconds are those the dialog can set.
    setPowerSave(
        (powerSave & 0x8000) | settingShown(powerSave & 0x7FFF, kPowerSaveLowest, kPowerSaveHighest, "power save"));
    const int entry = m_profile.sourceEntryForCode(musicSrc & 0xFF);
    const QComboBox* box = titleBar()->srcCombo();
    if (entry < 0 || (box && entry >= box->count())) {
        // A source the model does not list: the box keeps its selection, so the panels never get -1.
        qDebug().noquote() << windowClass() + QStringLiteral("::onHeartbeat") << "unknown source:" << (musicSrc & 0xFF);
        // Shown as the unit numbers it.
        if (box)
            showUnlistedMusicSrc(swappedSourceCode(musicSrc & 0xFF));
    } else if (!box) {
        emit musicSrcShown(entry);
    } else if (box->currentIndex() != entry) {
        // The panels hear of a source when it changes: the box's own slot passes the new entry on.
        setMusicSrc(entry);
    }

    // Shown only; the heartbeat writes the master level nowhere and sends nothing back.
    const int dB = -((volValue & 0x7FFF) / 10);
    ++m_reloading;
    if (dB != m_masterPanel->getDb())
        m_masterPanel->setDb(dB);
    m_masterPanel->setMuteChecked((volValue & 0x8000) != 0);
    --m_reloading;
}

void ModelWindow::showMixAndThresholds(const PresetImage& rec)
{
    // The mix level is 0 to 60 (dB below 0), the thresholds 0 to 100; bit 7 of the title bar's
    // mix value is the high-level mixing switch.
    const int level = settingShown(rec.header.hiLevelVolume & 0x7F, 0, -CCIbisConfig::kMixLowest, "mix level");
    setMixDb((rec.header.flags & HeaderHiLevelMix) ? (level | 0x80) : level);
    setHLThres(settingShown(rec.info.thresholds[0], 0, -CCIbisConfig::kThresholdLowest, "high-level threshold"));
    setAuxThres(settingShown(rec.info.thresholds[1], 0, -CCIbisConfig::kThresholdLowest, "aux threshold"));
    setOptThres(settingShown(rec.info.thresholds[2], 0, -CCIbisConfig::kThresholdLowest, "optical threshold"));
}

int ModelWindow::settingShown(int value, int lowest, int highest, const char* what)
{
    if (value >= lowest && value <= highest) {
        m_oddSettings.remove(what);
        return value;
    }
    const int shown = std::clamp(value, lowest, highest);
    if (m_oddSettings.value(what, value + 1) != value) {
        m_oddSettings.insert(what, value);
        qDebug().noquote() << windowClass() + QStringLiteral("::settingShown") << what
                           << "from the device out of range:" << value << "shown as" << shown;
    }
    return shown;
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
    setCurPreset(LivePresetImage.header.currentSoundEffect);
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
        placed(m_eqPanels[ch])->show();
    if (ch < m_filterPanels.size() && m_filterPanels[ch])
        placed(m_filterPanels[ch])->show();
    reconcileCopyLinks();
    qDebug() << "当前通道是:" << chn;
    update();
}

void ModelWindow::onShowInputDetail()
{
    qDebug().noquote() << windowClass() + QStringLiteral("::onShowInputDetail") << "inputs:" << inputs();
    if (inputs() <= 0 || m_inputPanel)
        return;
    // No parent: the panel is a window of its own over the model window, gone when it closes.
    auto* panel = new HighInputPanel(inputs(), nullptr);
    m_inputPanel = panel;
    connectInputPanel(panel);
    panel->exec();
    delete panel;
}
