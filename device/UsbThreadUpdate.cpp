/*
 * Drives the link to the boot loader during a firmware transfer, one poll step at a time.
 * usbInitBoot opens the device and arms the begin frame; the first UsbReadAnd that finds no block
 * request sends it and starts a 5-second timer that repeats it until such a request comes in.
 * Loader reports go up through readData, and blocks come down through onUsbTxData. A failed read
 * or write closes the device and emits usbError, so usbInitBoot has to be called again.
 */
#include "device/UsbThreadUpdate.h"

#include "device/DeviceFrame.h"
#include "device/HidTransport.h"
#include "device/LoaderFrame.h"

#include <QDebug>
#include <QTimer>

namespace {
constexpr int resendMs = 5000;
} // namespace

UsbThreadUpdate::UsbThreadUpdate(QObject* parent)
    : QObject(parent)
    , m_transport(HidTransport::create())
{
    m_resendTimer = new QTimer(this);
    m_resendTimer->setInterval(resendMs);
    connect(m_resendTimer, &QTimer::timeout, this, &UsbThreadUpdate::onSendBeginCmd);
}

UsbThreadUpdate::~UsbThreadUpdate()
{
    usbClose();
}

bool UsbThreadUpdate::isOpen() const
{
    return m_transport->isOpen();
}

void UsbThreadUpdate::usbInitBoot()
{
    if (m_transport->isOpen()) {
        emit usbInitFinish();
        return;
    }
    if (!m_transport->open(kDeviceVendorId, kLoaderProductId))
        return;
    m_transport->setNonBlocking();
    qDebug() << "UsbThreadUpdate::usbInitBoot open boot successful";
    m_answered = false;
    // A loader that lost its link waits for the begin frame again before it asks for block 0.
    m_beginPending = true;
    emit usbInitFinish();
}

void UsbThreadUpdate::usbClose()
{
    m_transport->close();
}

void UsbThreadUpdate::fail()
{
    // A handle that failed is of no further use: drop it so the next open starts afresh.
    usbClose();
    emit usbError();
}

void UsbThreadUpdate::UsbReadAnd()
{
    if (!m_transport->isOpen())
        return;
    QByteArray report(LoaderFrame::reportSize, '\0');
    auto* data = reinterpret_cast<uint8_t*>(report.data());
    const int n = m_transport->read(data, LoaderFrame::reportSize);
    if (n < 0) {
        qDebug() << "UsbThreadUpdate::UsbReadAnd read error";
        fail();
        return;
    }
    if (n > 0) {
        if (data[0] == 0x03 && data[1] == LoaderFrame::Request) {
            m_answered = true;
            m_resendTimer->stop();
        }
        if (isLoaderReport(data))
            emit readData(report);
    }
    // The read comes first, so a loader that is already asking for a block gets no begin frame.
    if (!m_answered && m_beginPending) {
        qDebug() << "*** send cmd: 01 FC FC ***";
        // Cleared at the first send, so later steps leave the repeats to the timer.
        m_beginPending = false;
        onSendBeginCmd();
        m_resendTimer->start();
    }
}

void UsbThreadUpdate::onSendBeginCmd()
{
    // The timer keeps running over a close; its ticks do nothing until the device is open again.
    if (m_answered || !m_transport->isOpen())
        return;
    if (!m_beginPending)
        qDebug() << "***resend cmd: 01 FC FC again***";
    const QByteArray report = LoaderFrame::toOutReport(LoaderFrame::build(LoaderFrame::Begin));
    if (m_transport->write(reinterpret_cast<const uint8_t*>(report.constData()), report.size()) < 0)
        fail();
}

void UsbThreadUpdate::flush()
{
    emit written();
}

void UsbThreadUpdate::onUsbTxData(QByteArray report)
{
    if (!m_transport->isOpen())
        return;
    if (m_transport->write(reinterpret_cast<const uint8_t*>(report.constData()), report.size()) < 0) {
        qDebug() << "UsbThreadUpdate::onUsbTxData write error";
        fail();
    }
}
