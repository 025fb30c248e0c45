#pragma once

#include "device/FirmwareImage.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QThread;
class QTimer;
class UsbThreadUpdate;
class FirmwareProgress;

// Transfers one firmware image to the amplifier's boot loader. Lives on the GUI thread and
// answers the loader's block requests; its USB worker runs on a thread of its own. The caller
// constructs it, calls waitFinished() and deletes it. It always ends: accepted, failed by its
// time-out, or abandoned by the installer; the outcome is told once, when it has ended.
class UpdateFirmware : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Running, Succeeded, UsbError, TimedOut, Aborted, Refused };

    explicit UpdateFirmware(QString imagePath, QObject* parent = nullptr);
    ~UpdateFirmware() override;

    // The transfer ends, failed, after this long without progress: no new block asked for, nor a
    // lost loader back asking. Before its first request the boot loader gets kLoaderWaitTimeouts
    // of them to appear and answer (its begin frame is resent every 5 s).
    static constexpr int kDefaultTimeoutMs = 5000;
    static constexpr int kLoaderWaitTimeouts = 3;
    static int timeoutMs();
    // For tests; 0 or less restores the default.
    static void setTimeoutMs(int ms);

    // Returns once the transfer has ended, keeping the GUI responsive meanwhile.
    void waitFinished();
    bool isDone() const { return m_done; }
    Outcome outcome() const { return m_outcome; }

signals:
    void usbTask();
    void usbTxData(QByteArray report);
    void updateStart();
    void progress(int value);
    void errorOccured(int code);

public slots:
    void onUpdateStart();
    void onTimerOut();
    void onUsbRead(QByteArray report);
    void onUsbError();
    void onUsbInitFinish();
    void onUpdateTimeOut();
    void onErrorOccured(int code);
    void onAcknowledgementWritten();

private:
    void send(const QByteArray& frame);
    void serve(int block);
    void reopenLoader();
    // Ends the transfer and tells its outcome: the one place that tells, so it is told once.
    void finish(Outcome outcome);
    void onProgressAborted();
    bool progressShowing() const;

    QThread* m_workerThread = nullptr;
    UsbThreadUpdate* m_worker = nullptr;
    QTimer* m_pollTimer = nullptr;
    QTimer* m_replyTimer = nullptr;
    bool m_loaderOpen = false;
    bool m_running = false;
    bool m_done = false;
    bool m_acknowledging = false; // the final acknowledgement is on its way to the loader
    int m_lastRequested = 0;
    int m_expectedBlock = 0;
    int m_lastServed = -1; // the block (or end frame) sent last, answered again when repeated
    QString m_imagePath;
    FirmwareImage m_image; // kept for the whole transfer: a loader may start again from block 0
    FirmwareProgress* m_progress = nullptr;
    Outcome m_outcome = Outcome::Running;
    Outcome m_failure = Outcome::Running; // the first failure since the last progress
};
