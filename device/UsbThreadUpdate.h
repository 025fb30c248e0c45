#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

class QTimer;
class HidTransport;

// The firmware transfer's USB worker: owns the boot-loader identity of the amplifier (opened
// through the USB transport, like every worker) on a thread of its own.
class UsbThreadUpdate : public QObject
{
    Q_OBJECT
public:
    explicit UsbThreadUpdate(QObject* parent = nullptr);
    ~UsbThreadUpdate() override;

    bool isOpen() const;

public slots:
    // Opens the boot loader (0x048E / 0x584F). A device that is already open is kept as it is,
    // so a re-open neither leaks a handle nor disturbs a transfer in progress.
    void usbInitBoot();
    void usbClose();
    // One worker step: one non-blocking read, and the begin frame on the first step.
    void UsbReadAnd();
    void onSendBeginCmd();
    // Writes one 65-byte report.
    void onUsbTxData(QByteArray report);
    // Emits written once the reports handed over before it have been written; one that failed
    // has reported usbError first.
    void flush();

signals:
    void readData(QByteArray report);
    void usbError();
    void usbInitFinish();
    void written();

private:
    void fail();

    std::unique_ptr<HidTransport> m_transport;
    bool m_answered = false;
    QTimer* m_resendTimer = nullptr;
    bool m_beginPending = true;
};
