// Update queries and offers, downloads and program replacement; the flash is in UpdatePathFlash.cpp.

#include "models/common/UpdatePath.h"

#include "device/DeviceTables.h"
#include "models/common/ProgramReplacement.h"
#include "models/common/UpdateTexts.h"
#include "presets/CCNetworkManager.h"
#include "presets/LatestVersions.h"
#include "presets/UpdateService.h"
#include "presets/UpgradeDetailPanel.h"
#include "presets/VersionCompare.h"
#include "shell/CCMessageBox.h"
#include "shell/SoftwareVersion.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
QString deviceVersionText()
{
    return QString::fromUtf8(
        readNameField(LivePresetImage.info.deviceVersion, int(sizeof LivePresetImage.info.deviceVersion)));
}
} // namespace

UpdatePath::UpdatePath(std::unique_ptr<Host> host, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
{ }

UpdatePath::~UpdatePath() = default;

CCDownLoading* UpdatePath::popup()
{
    if (!m_downloadPopup)
        m_downloadPopup = new CCDownLoading(nullptr);
    return m_downloadPopup;
}

void UpdatePath::showDownloadProgress(int percent, const QString& speed)
{
    CCDownLoading* p = popup();
    p->setProgress(percent);
    p->setSpeed(speed);
}

void UpdatePath::clearDownloadProgress()
{
    if (m_downloadPopup) {
        m_downloadPopup->setProgress(0);
        m_downloadPopup->setSpeed(QString());
    }
}

void UpdatePath::dropDownloadProgress()
{
    if (m_downloadPopup)
        m_downloadPopup->setProgress(0);
}

void UpdatePath::runDownloadPopup()
{
    CCDownLoading* p = popup();
    if (!p->isHidden())
        return;
    // Rejected while the download still runs: by the installer (Cancel, the close button,
    // Escape). Its own end moves the update on before it closes the popup.
    m_endingPopup = false;
    if (p->exec() == QDialog::Rejected && !m_endingPopup)
        emit cancelAsked();
}

void UpdatePath::endDownloadPopup(bool accepted)
{
    if (!m_downloadPopup || !m_downloadPopup->isVisible())
        return;
    m_endingPopup = true;
    if (accepted)
        m_downloadPopup->accept();
    else
        m_downloadPopup->reject();
}

void UpdatePath::fetchNewUpgrade(const QString& type)
{
    qDebug().noquote() << m_host->where("fetchNewUpgrade") << type;
    const int delay = type == QLatin1String("sw") ? 2000 : 10000;
    QTimer::singleShot(delay, this, [this, type] { sendUpgradeQuery(type); });
}

void UpdatePath::sendUpgradeQuery(const QString& type)
{
    CCNetworkManager* network = m_host->network();
    if (type == QLatin1String("sw")) {
        network->request(
            UpdateService::fetchUpgradeUrl(QStringLiteral("sw"), QStringLiteral("PC"), softwareVersionText()));
        return;
    }
    if (type != QLatin1String("fw"))
        return;
    const QString v = deviceVersionText();
    if (v.isEmpty()) {
        network->request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
        return;
    }
    const int dash = v.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return;
    QString did = v.left(dash);
    QString ver = v;
    m_host->rewriteUpgradeIdentity(did, ver);
    // The whole version after the first "-", compared by its numbers (V4.2.10 comes after V4.2.6).
    const int mark = ver.indexOf(QLatin1Char('-'));
    const QString w = ver.mid(mark + 1);
    if (VersionCompare::compare(w, QStringLiteral("V4.2.6")) < 0)
        network->request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
    else
        network->request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), did, ver));
}

void UpdatePath::onAutoNetUpgrade(bool on)
{
    qDebug().noquote() << m_host->where("onAutoNetUpgrade") << (on ? "true" : "false");
    m_state.setOffersShowPanel(on);
}

void UpdatePath::onReplyUpgrade(const QString& type, const QString& filename, const QStringList& upgradeInfo)
{
    qDebug().noquote() << m_host->where("onReplyUpgrade") << type << filename;
    if (!filename.isEmpty()) {
        const bool isFirmware = type != QLatin1String("sw");
        if (isFirmware) {
            LatestFirmwareVersion() = filename;
        } else {
            m_state.setProgramOffered();
            LatestSoftwareVersion() = filename;
        }
        offerUpgrade(isFirmware, filename, upgradeInfo);
    }
    if (type == QLatin1String("fw") && !m_state.programOffered())
        fetchNewUpgrade(QStringLiteral("sw"));
}

void UpdatePath::offerUpgrade(bool isFirmware, const QString& filename, const QStringList& info)
{
    if (!m_upgradePanel) {
        auto* panel = new UpgradeDetailPanel(m_host->panelParent());
        panel->setModal(true);
        panel->hide();
        connect(panel, &UpgradeDetailPanel::startUpdate, this, &UpdatePath::onStartNetUpdate);
        m_upgradePanel = panel;
    }
    auto* panel = static_cast<UpgradeDetailPanel*>(m_upgradePanel.data());
    panel->setUpgradeVisible(isFirmware, true);
    panel->setUpgradeVersion(isFirmware, filename);
    panel->setUpgradeInfo(isFirmware, info);
    if (m_state.offersShowPanel()) {
        if (!panel->isVisible())
            panel->show();
    } else {
        m_host->showUpgradeTips();
    }
}

void UpdatePath::onPopupUpgradeBox()
{
    if (m_upgradePanel)
        m_upgradePanel->show();
}

void UpdatePath::onStartNetUpdate(int mode)
{
    QString name;
    if (mode == 0) {
        name = LatestSoftwareVersion();
    } else if (mode == 1 || mode == 2) {
        name = LatestFirmwareVersion();
    }
    CCNetworkManager* network = m_host->network();
    if (network->isDownloading()) {
        // The running download is left as it is; the manager says so.
        network->download(UpdateService::downloadUrl(name), name);
        return;
    }
    if (name.isEmpty()) {
        restartIfFlashed();
        return;
    }
    m_state.downloadStarts(mode == 2);
    network->download(UpdateService::downloadUrl(name), name);
    clearDownloadProgress();
    // The popup, with its Cancel, from the start: the network reports no progress for a first
    // burst that comes quickly, and a download that stalls then would show nothing until it fails.
    // Queued behind a refusal the manager reports at once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_state.downloading())
                runDownloadPopup();
        },
        Qt::QueuedConnection);
}

void UpdatePath::onDownloadFileProgress(int percent, const QString& speed)
{
    // Reports queued before a Cancel or a failure ended the download bring no popup back.
    if (m_state.downloadEnded())
        return;
    showDownloadProgress(percent, speed);
    if (percent < 100)
        runDownloadPopup();
}

void UpdatePath::cancelDownload()
{
    if (!m_state.downloading())
        return;
    qDebug().noquote() << m_host->where("cancelDownload");
    const bool linkGone = m_state.linkGone();
    // Also a file that arrived whole just before the Cancel is neither flashed nor installed.
    m_state.downloadCancelled();
    m_host->network()->cancelDownload();
    const QString text = linkGone ? WindowTexts::tr("下载已取消，当前程序保持不变。")
                                  : WindowTexts::tr("下载已取消，当前程序和设备固件保持不变。");
    CCMessageBox::showWarning(nullptr, WindowTexts::tr("提示"), text, 0x400, CCMessageBox::WarningIcon);
    restartIfFlashed();
}

bool UpdatePath::restartIfFlashed()
{
    // After a firmware upgrade the window has no link: the program starts again as after every
    // upgrade, whatever became of the program download.
    if (!m_state.restartAfterFlash())
        return false;
    QCoreApplication::exit(EXIT_CODE_RESTART);
    m_host->windowClose();
    return true;
}

void UpdatePath::onDownloadFinished(const QString& filename)
{
    qDebug().noquote() << m_host->where("onDownloadFinished") << filename;
    if (m_state.dropsArrivingFile()) {
        QFile::remove(filename);
        return;
    }
    m_state.fileArrived();
    endDownloadPopup(true);
    const QString suffix = QFileInfo(filename).suffix().toLower();
    if (suffix == QLatin1String("exe")) {
        // Replaced only once the publisher's signature over the file verifies.
        m_host->network()->fetchSignature(filename);
    } else if (suffix == QLatin1String("img")) {
        m_host->imageChosen(filename);
    } else {
        // Neither a program nor an image: nothing can be done with it, and the installer learns so.
        qDebug().noquote() << m_host->where("onDownloadFinished") << "error file name!";
        QFile::remove(filename);
        onDownloadFailed(filename);
    }
}

void UpdatePath::onDownloadFailed(const QString& filename)
{
    qDebug().noquote() << m_host->where("onDownloadFailed") << QFileInfo(filename).fileName();
    // A download the installer cancelled, or one of a program that ends, was told already.
    if (m_state.dropsArrivingFile())
        return;
    const bool linkGone = m_state.linkGone();
    m_state.downloadFailed();
    // The progress popup would otherwise stay at the share that arrived.
    dropDownloadProgress();
    endDownloadPopup(false);
    // A folder the program may not write keeps no download: the installer learns which.
    const QString folder = ProgramReplacement::unwritableFolder(CCNetworkManager::downloadFolder());
    QString text;
    if (!folder.isEmpty()) {
        const QString shown = QDir::toNativeSeparators(folder);
        text = linkGone
            ? QObject::tr("下载的文件无法保存：文件夹 %1 不可写入。当前程序保持不变。").arg(shown)
            : QObject::tr("下载的文件无法保存：文件夹 %1 不可写入。当前程序和设备固件保持不变。").arg(shown);
    } else if (m_host->network()->diskWasFull()) {
        const QString shown = QDir::toNativeSeparators(QDir::cleanPath(CCNetworkManager::downloadFolder()));
        text = linkGone
            ? QObject::tr("下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序保持不变。").arg(shown)
            : QObject::tr("下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序和设备固件保持不变。").arg(shown);
    } else {
        text = linkGone ? WindowTexts::tr("下载失败或中断，当前程序保持不变。")
                        : WindowTexts::tr("下载失败或中断，当前程序和设备固件保持不变。");
    }
    CCMessageBox::showWarning(nullptr, WindowTexts::tr("提示"), text, 0x400, CCMessageBox::WarningIcon);
    restartIfFlashed();
}

void UpdatePath::onSignatureChecked(const QString& filePath, bool valid)
{
    qDebug().noquote() << m_host->where("onSignatureChecked") << filePath << valid;
    if (!valid) {
        // The file is gone already; the installer learns why nothing more happens.
        CCMessageBox::showWarning(nullptr, WindowTexts::tr("提示"),
            WindowTexts::tr("下载的程序无法验证，已被删除，当前程序保持不变。"), 0x400, CCMessageBox::WarningIcon);
        restartIfFlashed();
        return;
    }
    if (!replaceProgram(filePath))
        restartIfFlashed();
}

bool UpdatePath::replaceProgram(const QString& downloaded)
{
    QString problem;
    if (!ProgramReplacement::installOnExit(downloaded, &problem)) {
        CCMessageBox::showWarning(nullptr, WindowTexts::tr("提示"),
            problem.isEmpty() ? WindowTexts::tr("程序更新失败！") : problem, 0x400, CCMessageBox::WarningIcon);
        return false;
    }
    m_state.ending();
    m_host->closeWindow();
    QCoreApplication::quit();
    return true;
}
