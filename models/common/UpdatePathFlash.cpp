// The firmware upgrade: the image checked, the unit asked into its boot loader, the transfer.

#include "device/DSPCommunicator.h"
#include "device/ModelFlags.h"
#include "device/UpdateFirmware.h"
#include "models/common/UpdatePath.h"
#include "models/common/UpdateTexts.h"
#include "presets/FirmwareFileCheck.h"
#include "shell/CCMessageBox.h"
#include "shell/DeviceModelText.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QThread>
#include <QTimer>

void UpdatePath::showFirmwareRefused(const QString& why)
{
    qDebug().noquote() << m_host->where("onUpdateFire") << "image refused:" << why;
    CCMessageBox::showWarning(nullptr, WindowTexts::tr("提示"), WindowTexts::tr("固件文件错误，无法升级！"), 0x400,
        CCMessageBox::WarningIcon);
}

void UpdatePath::onUpdateFire(const QString& fileName)
{
    qDebug().noquote() << m_host->where("onUpdateFire") << fileName;
    // Every image is checked (model family and checksum) before the device enters its boot loader.
    const FirmwareFileCheck::Result r = FirmwareFileCheck::check(ModelFlags, fileName, DeviceModelText());
    if (r != FirmwareFileCheck::Result::Accepted) {
        m_state.imageRefused();
        showFirmwareRefused(QString::number(int(r)));
        return;
    }
    if (!m_state.imageTaken()) {
        qDebug().noquote() << m_host->where("onUpdateFire") << "a flash runs or has run";
        return;
    }
    // The device leaves for its boot loader: nothing may be under way.
    if (!m_host->protocol()->beginTransfer(DSPCommunicator::Transfer::Firmware)) {
        m_state.imageRefused();
        return;
    }
    m_host->endSoloBeforeFlash();
    m_firmwarePath = fileName;
    m_host->enterBootLoader(fileName);
}

void UpdatePath::onUpdateFire_14Cmd()
{
    qDebug().noquote() << m_host->where("onUpdateFire_14Cmd");
    if (!m_state.flashStarts())
        return;
    // No further worker steps: the device has left its normal identity.
    m_host->stopPolling();
    const int pauseMs = m_host->upgradePauseMs();
    if (pauseMs > 0) {
        // The boot loader needs a moment before it answers; the window stays responsive meanwhile.
        QTimer::singleShot(pauseMs, this, &UpdatePath::startFirmwareTransfer);
        return;
    }
    startFirmwareTransfer();
}

void UpdatePath::startFirmwareTransfer()
{
    qDebug().noquote() << m_host->where("onUpdateFire_14Cmd") << "transfer starts";
    m_host->stopWorker();
    QFile image(m_firmwarePath);
    qDebug() << "size:" << image.size();
    // The device is in its boot loader now: any failure ends this run, so that start-up's
    // boot-loader path takes over.
    const bool ok = image.open(QIODevice::ReadOnly)
        && FirmwareFileCheck::checkFileChecksum(m_firmwarePath) == FirmwareFileCheck::Result::Accepted;
    if (!ok) {
        qDebug().noquote() << m_host->where("onUpdateFire_14Cmd") << "FW update file open error!";
        CCMessageBox::showWarning(nullptr, WindowTexts::tr("提示"), WindowTexts::tr("固件文件错误，无法升级！"), 0x400,
            CCMessageBox::WarningIcon);
        m_state.ending();
        QCoreApplication::exit(EXIT_CODE_RESTART);
        return;
    }
    image.close();
    const bool programWaits = m_state.programFollowsFlash();
    const bool flashed = runFirmwareTransfer(m_firmwarePath);
    // Until the restart the window has no link, and says so.
    const bool programFollows = m_state.flashEnded(flashed);
    m_host->linkGone();
    if (programWaits && !flashed) {
        // The program goes with the firmware it was offered with: not installed over a unit
        // left in its boot loader. The restart finds the unit there and offers its recovery.
        CCMessageBox::showWarning(nullptr, WindowTexts::tr("提示"),
            WindowTexts::tr("固件升级失败，程序未下载，当前程序保持不变。"), 0x400, CCMessageBox::WarningIcon);
    }
    if (programFollows) {
        onStartNetUpdate(0);
        return;
    }
    restartIfFlashed();
}

bool UpdatePath::runFirmwareTransfer(const QString& path)
{
    auto* update = new UpdateFirmware(path);
    update->waitFinished();
    const UpdateFirmware::Outcome outcome = update->outcome();
    qDebug().noquote() << m_host->where("onUpdateFire_14Cmd") << "transfer outcome:" << int(outcome);
    delete update;
    // The device restarts from its boot loader before the program looks for it again.
    QThread::sleep(1);
    return outcome == UpdateFirmware::Outcome::Succeeded;
}
