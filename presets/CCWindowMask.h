#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The overlay a model window lays over its panels while a locked preset is shown without its password.
class CCWindowMask : public QWidget
{
    Q_OBJECT
public:
    CCWindowMask(QWidget* parent, int mode);

    int maskMode() const { return m_maskMode; }
    QLabel* msgLabel() const { return m_msgLabel; }
    QWidget* notice() const { return m_notice; }
    QPushButton* unlockButton() const { return m_btnUnlock; }

signals:
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void placeNotice();
    // The window's widgets report their moves and sizes to the mask, which follows them.
    void watch(QWidget* w);
    void schedulePlacement();

    QWidget* m_notice;
    QLabel* m_iconLabel;
    QLabel* m_msgLabel;
    QPushButton* m_btnUnlock;
    int m_maskMode;
    bool m_placementDue = false;
};
