#pragma once

#include <QWidget>

class QLabel;

// The thin bar at the foot of every main window: product logo, software and firmware versions.
class CCBottomBar : public QWidget
{
    Q_OBJECT
public:
    explicit CCBottomBar(QWidget* parent = nullptr);

    // Shows the part of the device's version text after its first "-".
    void setFwVersion(const QString& version);

    QLabel* logoLabel() const { return m_logoLabel; }
    QLabel* fwLabel() const { return m_fwLabel; }
    QLabel* swLabel() const { return m_swLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_logoLabel;
    QLabel* m_fwLabel;
    QLabel* m_swLabel;
};
