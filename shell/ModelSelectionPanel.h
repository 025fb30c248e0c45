#pragma once

#include "shell/Select.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPoint>

#include <functional>

class CCModelButton;
class CCModelButtonOK;
class QLabel;
class QProgressBar;
class QThread;
class QTimer;
class QToolButton;
class UsbThread;

// The start-up dialog: one button per model and OK, while its own USB worker detects the
// connected amplifier. The model, detected or chosen by hand, leaves through model().
class ModelSelectionPanel : public QDialog
{
    Q_OBJECT
public:
    // The detection's poll; the model query goes out on every UsbThread::kHandshakeSteps-th tick.
    static constexpr int kProbeIntervalMs = 200;

    explicit ModelSelectionPanel(QWidget* parent = nullptr);
    ~ModelSelectionPanel() override;

    void handleUsbInitVersion(const uint8_t* data);
    void setProgress(int value);

    uint32_t selection() const { return m_selection; }
    const QList<CCModelButton*>& modelButtons() const { return m_modelButtons; }
    CCModelButtonOK* okButton() const { return m_okBtn; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QLabel* loadingLabel() const { return m_loadingLabel; }
    bool isDetecting() const;

    // How the panel ends the event loop (QCoreApplication::exit); tests record the code instead.
    static std::function<void(int)>& exitHandler();

signals:
    void closePop();
    void model(Select model, int stype = 0);
    void usbTask();
    void usbBootCheck();

public slots:
    void onSelect(bool check);
    void onModelSelected(Select model, int stype);
    void onTimerOut();
    void onUsbRead(unsigned char* data); // takes ownership of the 64-byte report
    void onUsbError();
    void onUsbInitFinish();
    void onUsbBootProcess();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void onConfirm();
    bool openWorkerDevice();
    void stopWorker();

    QLabel* m_brandLogo = nullptr;
    QLabel* m_productLogo = nullptr;
    QLabel* m_selectCaption = nullptr;
    QWidget* m_selectFrame = nullptr;
    QList<CCModelButton*>
        m_modelButtons; // Wren, Lark, Ibis, Kite, Stilt, Osprey, Egret, Ruff, Smew, Dove, Skua, Puffin
    QToolButton* m_closeBtn = nullptr;
    CCModelButtonOK* m_okBtn = nullptr;
    uint32_t m_selection = 0;
    QThread* m_usbWorkerThread = nullptr;
    UsbThread* m_usbWorker = nullptr;
    QTimer* m_probeTimer = nullptr;
    QTimer* m_confirmDelay = nullptr;
    QLabel* m_loadingLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    bool m_usbOpen = false;
    int m_reopenCount = 0;
    bool m_bootCheckRunning = false;
    QPoint m_windowPosAtPress;
    QPoint m_globalPosAtPress;
};
