// The update slots: the update path does the work; the window lends it what only it has.

#include "models/common/ModelWindow.h"

#include <QDebug>

// Forwards the window's update slots to m_updates and gives that object a narrow way back into the
// window. Calls go in through the slots; what the update path needs in return comes back through
// UpdateHost, which reads the window's members, emits its signals or calls its methods. The host
// keeps no state of its own, only a reference, so the window must outlive it. Closing is the one
// slot with work of its own: it settles a running solo before the worker stops.
class ModelWindow::UpdateHost : public UpdatePath::Host
{
public:
    explicit UpdateHost(ModelWindow& window)
        : w(window)
    { }

    QString where(const char* slot) const override { return w.where(slot); }
    CCNetworkManager* network() const override { return w.m_network; }
    DSPCommunicator* protocol() const override { return w.m_dsp; }
    void rewriteUpgradeIdentity(QString& did, QString& ver) const override { w.rewriteUpgradeIdentity(did, ver); }
    QWidget* panelParent() override { return &w; }
    void showUpgradeTips() override { w.showUpgradeTips(); }
    int upgradePauseMs() const override { return w.m_profile.upgradePauseMs; }
    void imageChosen(const QString& fileName) override { emit w.updateFire(fileName); }
    // With no solo running this returns at once. Otherwise it blocks in a local event loop for up
    // to 2000 ms, during which other slots can run. The result can be ignored: takeSoloAnswer
    // drops the kept mutes only once each one sent was answered.
    void endSoloBeforeFlash() override
    {
        // The unit keeps its live record through the update: the installer's mutes, not the solo's.
        if (w.endSoloOnUnit("firmware update"))
            w.awaitSoloAnswers();
    }
    void enterBootLoader(const QString& fileName) override { emit w.enterBootLoader(fileName); }
    void stopPolling() override { w.stopPolling(); }
    void stopWorker() override { w.stopWorker(); }
    // Leaves m_linkEnded unset, so an onUsbError that follows still takes its full course and
    // restarts.
    void linkGone() override
    {
        w.m_usbLinked = false;
        emit w.usbLinked(false);
    }
    void closeWindow() override { w.close(); }
    // Unlike closeWindow, this also ends the solo and stops the worker first.
    void windowClose() override { w.onWindowClose(); }

private:
    ModelWindow& w;
};

std::unique_ptr<UpdatePath::Host> ModelWindow::updateHost()
{
    return std::make_unique<UpdateHost>(*this);
}

void ModelWindow::fetchNewUpgrade(QString type)
{
    m_updates->fetchNewUpgrade(type);
}

void ModelWindow::sendUpgradeQuery(const QString& type)
{
    m_updates->sendUpgradeQuery(type);
}

// Leaves both strings as they came.
void ModelWindow::rewriteUpgradeIdentity(QString& did, QString& ver) const
{
    Q_UNUSED(did);
    Q_UNUSED(ver);
}

void ModelWindow::onAutoNetUpgrade(bool on)
{
    m_updates->onAutoNetUpgrade(on);
}

void ModelWindow::onDownloadFileProgress(int percent, QString speed)
{
    m_updates->onDownloadFileProgress(percent, speed);
}

void ModelWindow::cancelDownload()
{
    m_updates->cancelDownload();
}

void ModelWindow::onDownloadFinished(QString filename)
{
    m_updates->onDownloadFinished(filename);
}

void ModelWindow::onDownloadFailed(QString filename)
{
    m_updates->onDownloadFailed(filename);
}

void ModelWindow::onSignatureChecked(QString filePath, bool valid)
{
    m_updates->onSignatureChecked(filePath, valid);
}

void ModelWindow::onUpdateFire(QString fileName)
{
    m_updates->onUpdateFire(fileName);
}

void ModelWindow::onWindowClose()
{
    qDebug().noquote() << where("onWindowClose");
    // The unit keeps what it holds when the program ends: the installer's mutes, not the solo's.
    // Unanswered, they stay kept for the next opening.
    if (m_usbLinked && workerRunning() && endSoloOnUnit("window closes"))
        awaitSoloAnswers();
    // Only after the wait: the solo's answers arrive through the worker.
    stopWorker();
    close();
}

void ModelWindow::onReplyUpgrade(QString type, QString filename, QStringList upgradeInfo)
{
    m_updates->onReplyUpgrade(type, filename, upgradeInfo);
}

void ModelWindow::onPopupUpgradeBox()
{
    m_updates->onPopupUpgradeBox();
}

void ModelWindow::onStartNetUpdate(int mode)
{
    m_updates->onStartNetUpdate(mode);
}

void ModelWindow::onUpdateFire_14Cmd()
{
    m_updates->onUpdateFire_14Cmd();
}
