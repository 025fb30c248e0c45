#pragma once

// The update path of one window: where it stands (UpdateState), the image it flashes and the
// download's popup. The window drives it from the network's and the unit's reports; the popup's
// Cancel comes back as cancelAsked().

#include "models/common/UpdateState.h"
#include "shell/CCProgressPopups.h"

#include <QObject>
#include <QPointer>
#include <QString>

class UpdatePath : public QObject
{
    Q_OBJECT
public:
    explicit UpdatePath(QObject* parent = nullptr);

    UpdateState& state() { return m_state; }
    const UpdateState& state() const { return m_state; }

    // The image the unit's boot loader is to take.
    QString firmwarePath() const { return m_firmwarePath; }
    void setFirmwarePath(const QString& path) { m_firmwarePath = path; }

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

signals:
    void cancelAsked();

private:
    CCDownLoading* popup();

    UpdateState m_state;
    QString m_firmwarePath;
    QPointer<CCDownLoading> m_downloadPopup;
    bool m_endingPopup = false; // the download's own end closes the popup, not the installer
};
