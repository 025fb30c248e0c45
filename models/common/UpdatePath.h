#pragma once

// The update path of one window, from the offers through the download and the flash to the
// restart: where it stands (UpdateState), the image it flashes, the offers' panel and the
// download's popup, and the work of each step. The window hands it the network's and the unit's
// reports through its slots; what the path must ask of the window goes through Host.

#include "models/common/UpdateState.h"
#include "shell/CCProgressPopups.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class CCNetworkManager;
class DSPCommunicator;
class QWidget;

class UpdatePath : public QObject
{
    Q_OBJECT
public:
    // What the update needs of its window.
    class Host
    {
    public:
        virtual ~Host() = default;
        // "KiteWindow::slot", the head of a debug line.
        virtual QString where(const char* slot) const = 0;
        virtual CCNetworkManager* network() const = 0;
        virtual DSPCommunicator* protocol() const = 0;
        // The firmware query's device word and version text, as the model sends them.
        virtual void rewriteUpgradeIdentity(QString& did, QString& ver) const = 0;
        // The offers' panel is the window's child; without the panel the title bar hints.
        virtual QWidget* panelParent() = 0;
        virtual void showUpgradeTips() = 0;
        // The boot loader's pause after its first answer (0: none).
        virtual int upgradePauseMs() const = 0;
        // A downloaded image goes the way of one the installer chose (the title bar's updateFire).
        virtual void imageChosen(const QString& fileName) = 0;
        // The unit keeps its live record through the flash: a solo ends on it first.
        virtual void endSoloBeforeFlash() = 0;
        virtual void enterBootLoader(const QString& fileName) = 0;
        virtual void stopPolling() = 0;
        virtual void stopWorker() = 0;
        // After the transfer, whatever its outcome, the window has no link.
        virtual void linkGone() = 0;
        // Closes the window for the new program; windowClose() as its title bar's close does.
        virtual void closeWindow() = 0;
        virtual void windowClose() = 0;
    };

    explicit UpdatePath(std::unique_ptr<Host> host, QObject* parent = nullptr);
    ~UpdatePath() override;

    UpdateState& state() { return m_state; }
    const UpdateState& state() const { return m_state; }

    // The image the unit's boot loader is to take: set once it passed its checks.
    QString firmwarePath() const { return m_firmwarePath; }

    // The download's popup, made when first needed.
    CCDownLoading* downloadPopup() const { return m_downloadPopup; }
    // Shows a progress report in the popup (made when there is none).
    void showDownloadProgress(int percent, const QString& speed);
    // A new download starts from nothing: a popup left from an earlier one shows no share.
    void clearDownloadProgress();
    // A failed download's popup shows nothing of the share that arrived.
    void dropDownloadProgress();
    // Shows the popup modally while the download runs; the installer's Cancel (the popup
    // rejected other than by endDownloadPopup) is reported with cancelAsked().
    void runDownloadPopup();
    // Ends a shown popup for the download's own outcome.
    void endDownloadPopup(bool accepted);

    // Queries and offers. A query waits a little (fetchNewUpgrade) or goes at once.
    void fetchNewUpgrade(const QString& type);
    void sendUpgradeQuery(const QString& type);
    void onReplyUpgrade(const QString& type, const QString& filename, const QStringList& upgradeInfo);
    void onPopupUpgradeBox();
    void onAutoNetUpgrade(bool on);

    // Downloads: mode 0 the program, 1 the image, 2 "Update all".
    void onStartNetUpdate(int mode);
    void onDownloadFileProgress(int percent, const QString& speed);
    void onDownloadFinished(const QString& filename);
    void onDownloadFailed(const QString& filename);
    void onSignatureChecked(const QString& filePath, bool valid);
    // The installer's Cancel of the download popup: nothing downloaded is used.
    void cancelDownload();

    // The firmware upgrade: an image is checked and the unit asked into its boot loader; its
    // boot loader's answer starts the transfer.
    void onUpdateFire(const QString& fileName);
    void onUpdateFire_14Cmd();

    // After a firmware upgrade: ends the event loop for a restart and closes the window.
    bool restartIfFlashed();

signals:
    void cancelAsked();

private:
    CCDownLoading* popup();
    void offerUpgrade(bool isFirmware, const QString& filename, const QStringList& info);
    bool replaceProgram(const QString& downloaded);
    void showFirmwareRefused(const QString& why);
    void startFirmwareTransfer();
    // True when the unit took the image.
    bool runFirmwareTransfer(const QString& path);

    std::unique_ptr<Host> m_host;
    UpdateState m_state;
    QString m_firmwarePath;
    QPointer<QWidget> m_upgradePanel;
    QPointer<CCDownLoading> m_downloadPopup;
    bool m_endingPopup = false; // the download's own end closes the popup, not the installer
};
