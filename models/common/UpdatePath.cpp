#include "models/common/UpdatePath.h"

UpdatePath::UpdatePath(QObject* parent)
    : QObject(parent)
{ }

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
