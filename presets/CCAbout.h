#pragma once

#include "shell/CCPopupFrameless.h"

class QLabel;
class QPushButton;

// The About box: the program's and the device's versions and the serial number, each version with an upgrade
// button while the update service offers something newer, and marked up to date only after the service
// answered that it offers nothing newer.
class CCAbout : public CCPopupFrameless
{
    Q_OBJECT
public:
    CCAbout(const QString& firmwareVersion, QWidget* parent = nullptr);

    QPushButton* softwareUpgradeButton() const { return m_btnSwUpgrade; }
    QPushButton* firmwareUpgradeButton() const { return m_btnFwUpgrade; }
    QLabel* softwareValue() const { return m_swValue; }
    QLabel* firmwareValue() const { return m_fwValue; }
    QLabel* serialValue() const { return m_snValue; }

signals:
    void goUpgrade();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateCaptions();
    void place();

    QPushButton* m_btnSwUpgrade;
    QPushButton* m_btnFwUpgrade;
    QLabel* m_fwCaption;
    QLabel* m_fwValue;
    QLabel* m_swCaption;
    QLabel* m_swValue;
    QLabel* m_snCaption;
    QLabel* m_snValue;
};
