// Update queries and offers, downloads, program replacement and the firmware upgrade.

#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/UpdateFirmware.h"
#include "models/common/ModelWindow.h"
#include "models/common/ProgramReplacement.h"
#include "presets/CCNetworkManager.h"
#include "presets/FirmwareFileCheck.h"
#include "presets/LatestVersions.h"
#include "presets/UpdateService.h"
#include "presets/UpgradeDetailPanel.h"
#include "presets/VersionCompare.h"
#include "shell/CCMessageBox.h"
#include "shell/CCProgressPopups.h"
#include "shell/DeviceModelText.h"
#include "shell/SoftwareVersion.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace {
QString deviceVersionText()
{
    return QString::fromUtf8(
        readNameField(LivePresetImage.info.deviceVersion, int(sizeof LivePresetImage.info.deviceVersion)));
}
} // namespace

void ModelWindow::fetchNewUpgrade(QString type)
{
    qDebug().noquote() << where("fetchNewUpgrade") << type;
    const int delay = type == QLatin1String("sw") ? 2000 : 10000;
    QTimer::singleShot(delay, this, [this, type] { sendUpgradeQuery(type); });
}

void ModelWindow::sendUpgradeQuery(const QString& type)
{
    if (type == QLatin1String("sw")) {
        m_network->request(
            UpdateService::fetchUpgradeUrl(QStringLiteral("sw"), QStringLiteral("PC"), softwareVersionText()));
        return;
    }
    if (type != QLatin1String("fw"))
        return;
    const QString v = deviceVersionText();
    if (v.isEmpty()) {
        m_network->request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
        return;
    }
    const int dash = v.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return;
    QString did = v.left(dash);
    QString ver = v;
    rewriteUpgradeIdentity(did, ver);
    // The whole version after the first "-", compared by its numbers (V4.2.10 comes after V4.2.6).
    const int mark = ver.indexOf(QLatin1Char('-'));
    const QString w = ver.mid(mark + 1);
    if (VersionCompare::compare(w, QStringLiteral("V4.2.6")) < 0)
        m_network->request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
    else
        m_network->request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), did, ver));
}

void ModelWindow::rewriteUpgradeIdentity(QString& did, QString& ver) const
{
    Q_UNUSED(did);
    Q_UNUSED(ver);
}

void ModelWindow::onAutoNetUpgrade(bool on)
{
    qDebug().noquote() << where("onAutoNetUpgrade") << (on ? "true" : "false");
    m_updates->state().setOffersShowPanel(on);
}

void ModelWindow::onDownloadFileProgress(int percent, QString speed)
{
    // Reports queued before a Cancel or a failure ended the download bring no popup back.
    if (m_updates->state().downloadEnded())
        return;
    m_updates->showDownloadProgress(percent, speed);
    if (percent < 100)
        m_updates->runDownloadPopup();
}

void ModelWindow::cancelDownload()
{
    if (!m_updates->state().downloading())
        return;
    qDebug().noquote() << where("cancelDownload");
    const bool linkGone = m_updates->state().linkGone();
    // Also a file that arrived whole just before the Cancel is neither flashed nor installed.
    m_updates->state().downloadCancelled();
    m_network->cancelDownload();
    const QString text
        = linkGone ? tr("下载已取消，当前程序保持不变。") : tr("下载已取消，当前程序和设备固件保持不变。");
    CCMessageBox::showWarning(nullptr, tr("提示"), text, 0x400, CCMessageBox::WarningIcon);
    restartIfFlashed();
}

bool ModelWindow::restartIfFlashed()
{
    // After a firmware upgrade the window has no link: the program starts again as after every
    // upgrade, whatever became of the program download.
    if (!m_updates->state().restartAfterFlash())
        return false;
    QCoreApplication::exit(EXIT_CODE_RESTART);
    onWindowClose();
    return true;
}

void ModelWindow::onDownloadFinished(QString filename)
{
    qDebug().noquote() << where("onDownloadFinished") << filename;
    if (m_updates->state().dropsArrivingFile()) {
        QFile::remove(filename);
        return;
    }
    m_updates->state().fileArrived();
    m_updates->endDownloadPopup(true);
    const QString suffix = QFileInfo(filename).suffix().toLower();
    if (suffix == QLatin1String("exe")) {
        // Replaced only once the publisher's signature over the file verifies.
        m_network->fetchSignature(filename);
    } else if (suffix == QLatin1String("img")) {
        emit updateFire(filename);
    } else {
        // Neither a program nor an image: nothing can be done with it, and the installer learns so.
        qDebug().noquote() << where("onDownloadFinished") << "error file name!";
        QFile::remove(filename);
        onDownloadFailed(filename);
    }
}

void ModelWindow::onDownloadFailed(QString filename)
{
    qDebug().noquote() << where("onDownloadFailed") << QFileInfo(filename).fileName();
    // A download the installer cancelled, or one of a program that ends, was told already.
    if (m_updates->state().dropsArrivingFile())
        return;
    const bool linkGone = m_updates->state().linkGone();
    m_updates->state().downloadFailed();
    // The progress popup would otherwise stay at the share that arrived.
    m_updates->dropDownloadProgress();
    m_updates->endDownloadPopup(false);
    // A folder the program may not write keeps no download: the installer learns which.
    const QString folder = ProgramReplacement::unwritableFolder(CCNetworkManager::downloadFolder());
    QString text;
    if (!folder.isEmpty()) {
        const QString shown = QDir::toNativeSeparators(folder);
        text = linkGone
            ? QObject::tr("下载的文件无法保存：文件夹 %1 不可写入。当前程序保持不变。").arg(shown)
            : QObject::tr("下载的文件无法保存：文件夹 %1 不可写入。当前程序和设备固件保持不变。").arg(shown);
    } else if (m_network->diskWasFull()) {
        const QString shown = QDir::toNativeSeparators(QDir::cleanPath(CCNetworkManager::downloadFolder()));
        text = linkGone
            ? QObject::tr("下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序保持不变。").arg(shown)
            : QObject::tr("下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序和设备固件保持不变。").arg(shown);
    } else {
        text = linkGone ? tr("下载失败或中断，当前程序保持不变。") : tr("下载失败或中断，当前程序和设备固件保持不变。");
    }
    CCMessageBox::showWarning(nullptr, tr("提示"), text, 0x400, CCMessageBox::WarningIcon);
    restartIfFlashed();
}

void ModelWindow::onSignatureChecked(QString filePath, bool valid)
{
    qDebug().noquote() << where("onSignatureChecked") << filePath << valid;
    if (!valid) {
        // The file is gone already; the installer learns why nothing more happens.
        CCMessageBox::showWarning(nullptr, tr("提示"), tr("下载的程序无法验证，已被删除，当前程序保持不变。"), 0x400,
            CCMessageBox::WarningIcon);
        restartIfFlashed();
        return;
    }
    if (!replaceProgram(filePath))
        restartIfFlashed();
}

bool ModelWindow::replaceProgram(const QString& downloaded)
{
    QString problem;
    if (!ProgramReplacement::installOnExit(downloaded, &problem)) {
        CCMessageBox::showWarning(
            nullptr, tr("提示"), problem.isEmpty() ? tr("程序更新失败！") : problem, 0x400, CCMessageBox::WarningIcon);
        return false;
    }
    m_updates->state().ending();
    close();
    QCoreApplication::quit();
    return true;
}

void ModelWindow::showFirmwareRefused(const QString& why)
{
    qDebug().noquote() << where("onUpdateFire") << "image refused:" << why;
    CCMessageBox::showWarning(nullptr, tr("提示"), tr("固件文件错误，无法升级！"), 0x400, CCMessageBox::WarningIcon);
}

void ModelWindow::onUpdateFire(QString fileName)
{
    qDebug().noquote() << where("onUpdateFire") << fileName;
    // Every image is checked (model family and checksum) before the device enters its boot loader.
    const FirmwareFileCheck::Result r = FirmwareFileCheck::check(ModelFlags, fileName, DeviceModelText());
    if (r != FirmwareFileCheck::Result::Accepted) {
        m_updates->state().imageRefused();
        showFirmwareRefused(QString::number(int(r)));
        return;
    }
    if (!m_updates->state().imageTaken()) {
        qDebug().noquote() << where("onUpdateFire") << "a flash runs or has run";
        return;
    }
    // The device leaves for its boot loader: nothing may be under way.
    if (!m_dsp->beginTransfer(DSPCommunicator::Transfer::Firmware)) {
        m_updates->state().imageRefused();
        return;
    }
    // The unit keeps its live record through the update: the installer's mutes, not the solo's.
    if (endSoloOnUnit("firmware update"))
        awaitSoloAnswers();
    m_updates->setFirmwarePath(fileName);
    emit enterBootLoader(fileName);
}

void ModelWindow::onWindowClose()
{
    qDebug().noquote() << where("onWindowClose");
    // The unit keeps what it holds when the program ends: the installer's mutes, not the solo's.
    // Unanswered, they stay kept for the next opening.
    if (m_usbLinked && workerRunning() && endSoloOnUnit("window closes"))
        awaitSoloAnswers();
    stopWorker();
    close();
}

void ModelWindow::onReplyUpgrade(QString type, QString filename, QStringList upgradeInfo)
{
    qDebug().noquote() << where("onReplyUpgrade") << type << filename;
    if (!filename.isEmpty()) {
        const bool isFirmware = type != QLatin1String("sw");
        if (isFirmware) {
            LatestFirmwareVersion() = filename;
        } else {
            m_updates->state().setProgramOffered();
            LatestSoftwareVersion() = filename;
        }
        offerUpgrade(isFirmware, filename, upgradeInfo);
    }
    if (type == QLatin1String("fw") && !m_updates->state().programOffered())
        fetchNewUpgrade(QStringLiteral("sw"));
}

void ModelWindow::offerUpgrade(bool isFirmware, const QString& filename, const QStringList& info)
{
    if (!m_upgradePanel) {
        auto* panel = new UpgradeDetailPanel(this);
        panel->setModal(true);
        panel->hide();
        connect(panel, &UpgradeDetailPanel::startUpdate, this, &ModelWindow::onStartNetUpdate);
        m_upgradePanel = panel;
    }
    auto* panel = static_cast<UpgradeDetailPanel*>(m_upgradePanel.data());
    panel->setUpgradeVisible(isFirmware, true);
    panel->setUpgradeVersion(isFirmware, filename);
    panel->setUpgradeInfo(isFirmware, info);
    if (m_updates->state().offersShowPanel()) {
        if (!panel->isVisible())
            panel->show();
    } else {
        showUpgradeTips();
    }
}

void ModelWindow::onPopupUpgradeBox()
{
    if (m_upgradePanel)
        m_upgradePanel->show();
}

void ModelWindow::onStartNetUpdate(int mode)
{
    QString name;
    if (mode == 0) {
        name = LatestSoftwareVersion();
    } else if (mode == 1 || mode == 2) {
        name = LatestFirmwareVersion();
    }
    if (m_network->isDownloading()) {
        // The running download is left as it is; the manager says so.
        m_network->download(UpdateService::downloadUrl(name), name);
        return;
    }
    if (name.isEmpty()) {
        restartIfFlashed();
        return;
    }
    m_updates->state().downloadStarts(mode == 2);
    m_network->download(UpdateService::downloadUrl(name), name);
    m_updates->clearDownloadProgress();
    // The popup, with its Cancel, from the start: the network reports no progress for a first
    // burst that comes quickly, and a download that stalls then would show nothing until it fails.
    // Queued behind a refusal the manager reports at once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_updates->state().downloading())
                m_updates->runDownloadPopup();
        },
        Qt::QueuedConnection);
}

void ModelWindow::onUpdateFire_14Cmd()
{
    qDebug().noquote() << where("onUpdateFire_14Cmd");
    if (!m_updates->state().flashStarts())
        return;
    // No further worker steps: the device has left its normal identity.
    stopPolling();
    if (m_profile.upgradePauseMs > 0) {
        // The boot loader needs a moment before it answers; the window stays responsive meanwhile.
        QTimer::singleShot(m_profile.upgradePauseMs, this, &ModelWindow::startFirmwareTransfer);
        return;
    }
    startFirmwareTransfer();
}

void ModelWindow::startFirmwareTransfer()
{
    qDebug().noquote() << where("onUpdateFire_14Cmd") << "transfer starts";
    stopWorker();
    QFile image(m_updates->firmwarePath());
    qDebug() << "size:" << image.size();
    // The device is in its boot loader now: any failure ends this run, so that start-up's
    // boot-loader path takes over.
    const bool ok = image.open(QIODevice::ReadOnly)
        && FirmwareFileCheck::checkFileChecksum(m_updates->firmwarePath()) == FirmwareFileCheck::Result::Accepted;
    if (!ok) {
        qDebug().noquote() << where("onUpdateFire_14Cmd") << "FW update file open error!";
        CCMessageBox::showWarning(
            nullptr, tr("提示"), tr("固件文件错误，无法升级！"), 0x400, CCMessageBox::WarningIcon);
        m_updates->state().ending();
        QCoreApplication::exit(EXIT_CODE_RESTART);
        return;
    }
    image.close();
    const bool programWaits = m_updates->state().programFollowsFlash();
    const bool flashed = runFirmwareTransfer(m_updates->firmwarePath());
    // Until the restart the window has no link, and says so.
    const bool programFollows = m_updates->state().flashEnded(flashed);
    m_usbLinked = false;
    emit usbLinked(false);
    if (programWaits && !flashed) {
        // The program goes with the firmware it was offered with: not installed over a unit
        // left in its boot loader. The restart finds the unit there and offers its recovery.
        CCMessageBox::showWarning(
            nullptr, tr("提示"), tr("固件升级失败，程序未下载，当前程序保持不变。"), 0x400, CCMessageBox::WarningIcon);
    }
    if (programFollows) {
        onStartNetUpdate(0);
        return;
    }
    restartIfFlashed();
}

bool ModelWindow::runFirmwareTransfer(const QString& path)
{
    auto* update = new UpdateFirmware(path);
    update->waitFinished();
    const UpdateFirmware::Outcome outcome = update->outcome();
    qDebug().noquote() << where("onUpdateFire_14Cmd") << "transfer outcome:" << int(outcome);
    delete update;
    // The device restarts from its boot loader before the program looks for it again.
    QThread::sleep(1);
    return outcome == UpdateFirmware::Outcome::Succeeded;
}
