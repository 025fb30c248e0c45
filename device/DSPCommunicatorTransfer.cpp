// The one preset transfer that runs: begun through one call, ended by its last step, its
// time-out or a lost link, never cut into by another.

#include "device/DSPCommunicator.h"
#include "device/DeviceUiHooks.h"

#include <QDebug>
#include <QTimer>

namespace {

bool shortWrite(DSPCommunicator::Transfer kind)
{
    using T = DSPCommunicator::Transfer;
    return kind == T::Store || kind == T::Delete || kind == T::PasswordWrite;
}

bool readsFromDevice(DSPCommunicator::Transfer kind)
{
    using T = DSPCommunicator::Transfer;
    return kind == T::OpeningRead || kind == T::Recall || kind == T::PresetsRead || kind == T::FactoryReset;
}

} // namespace

bool DSPCommunicator::refuseIfTransferRuns()
{
    // Short writes queue: the worker sends them in order, each before whatever is asked after it.
    if (m_transfer == Transfer::None || shortWrite(m_transfer))
        return false;
    qDebug() << "DSPCommunicator::refuseIfTransferRuns"
             << " running: " << m_transfer;
    showDeviceMessage(tr("提示"),
        readsFromDevice(m_transfer) ? tr("场景正在读取,请稍候！") : tr("场景正在写入,请稍候！"),
        DeviceUiHooks::WarningIcon);
    return true;
}

bool DSPCommunicator::beginTransfer(Transfer kind)
{
    if (kind == Transfer::None)
        return false;
    if (refuseIfTransferRuns()) {
        qDebug() << "DSPCommunicator::beginTransfer"
                 << " refused: " << kind;
        return false;
    }
    qDebug() << "DSPCommunicator::beginTransfer"
             << " kind: " << kind;
    // A piecewise transfer begun behind short writes holds the transfer; their acknowledgements,
    // which come first, still count down.
    if (shortWrite(kind))
        ++m_shortWrites;
    if (!shortWrite(kind) || m_transfer == Transfer::None)
        m_transfer = kind;
    // The live tuning these bring is read again, so its pieces must be taken.
    if (kind == Transfer::Recall || kind == Transfer::FactoryReset)
        m_initDone = false;
    // The device leaves for its boot loader: nothing more comes that could time out.
    if (kind != Transfer::Firmware)
        stepTaken();
    return true;
}

void DSPCommunicator::setTransferTimeout(int ms)
{
    m_transferClock->setInterval(ms);
}

void DSPCommunicator::stepTaken()
{
    if (m_transfer != Transfer::None && m_transfer != Transfer::Firmware)
        m_transferClock->start();
}

bool DSPCommunicator::readingLiveTuning() const
{
    return m_transfer == Transfer::OpeningRead || m_transfer == Transfer::Recall
        || m_transfer == Transfer::FactoryReset;
}

void DSPCommunicator::endTransfer()
{
    qDebug() << "DSPCommunicator::endTransfer"
             << " kind: " << m_transfer;
    clearTransferState();
}

void DSPCommunicator::endShortWrite()
{
    if (m_shortWrites == 0)
        return;
    if (--m_shortWrites == 0 && shortWrite(m_transfer))
        endTransfer();
}

void DSPCommunicator::clearTransferState()
{
    m_transfer = Transfer::None;
    m_shortWrites = 0;
    m_pendingWrite = {};
    m_lastMultiPreset = 0;
    m_targetFile.clear();
    m_transferClock->stop();
}

void DSPCommunicator::giveUpTransfer(const QString& why)
{
    const Transfer kind = m_transfer;
    if (kind == Transfer::None)
        return;
    qDebug() << "DSPCommunicator::giveUpTransfer"
             << " kind: " << kind << " why: " << why;
    clearTransferState();
    // The window first takes back what it shows of the transfer, then the installer is told.
    emit transferAbandoned(kind);
    showDeviceMessage(tr("提示"), why, DeviceUiHooks::WarningIcon);
}

void DSPCommunicator::abandonTransfers()
{
    giveUpTransfer(tr("设备连接已断开，预设传输未完成！"));
}
