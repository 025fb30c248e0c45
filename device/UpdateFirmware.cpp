#include "device/UpdateFirmware.h"

#include "device/FirmwareTransferUi.h"
#include "device/LoaderFrame.h"
#include "device/UsbThreadUpdate.h"

#include <QDebug>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {
constexpr int waitingTickMs = 200;
constexpr int transferTickMs = 20;
constexpr int popupDelayMs = 1000;
int g_timeoutMs = UpdateFirmware::kDefaultTimeoutMs;

void localWait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

int UpdateFirmware::timeoutMs()
{
    return g_timeoutMs;
}

void UpdateFirmware::setTimeoutMs(int ms)
{
    g_timeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
}

UpdateFirmware::UpdateFirmware(QString imagePath, QObject* parent)
    : QObject(parent)
    , m_imagePath(std::move(imagePath))
    , m_image(FirmwareImage::load(m_imagePath))
{
    qDebug() << "UpdateFirmware::UpdateFirmware path:" << m_imagePath << "size:" << m_image.size();
    // Nothing goes to the loader unless the image can be transferred whole: an empty image has
    // no checksum byte for the end frame, a wrong sum would be rejected after a full transfer.
    if (!m_image.isTransferable()) {
        qDebug() << "UpdateFirmware::UpdateFirmware image refused, check:" << static_cast<int>(m_image.check());
        m_outcome = Outcome::Refused;
        m_done = true;
        if (FirmwareTransferUi* ui = FirmwareTransferUi::installed())
            ui->showResult(FirmwareTransferUi::ImageRefused);
        return;
    }

    m_workerThread = new QThread;
    m_worker = new UsbThreadUpdate;
    m_worker->moveToThread(m_workerThread);
    m_workerThread->start();

    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(waitingTickMs);
    m_replyTimer = new QTimer(this);

    connect(m_pollTimer, &QTimer::timeout, this, &UpdateFirmware::onTimerOut);
    connect(this, &UpdateFirmware::usbTask, m_worker, &UsbThreadUpdate::UsbReadAnd);
    connect(this, &UpdateFirmware::usbTxData, m_worker, &UsbThreadUpdate::onUsbTxData);
    connect(m_worker, &UsbThreadUpdate::readData, this, &UpdateFirmware::onUsbRead);
    connect(m_worker, &UsbThreadUpdate::usbError, this, &UpdateFirmware::onUsbError);
    connect(m_worker, &UsbThreadUpdate::usbInitFinish, this, &UpdateFirmware::onUsbInitFinish);
    connect(m_worker, &UsbThreadUpdate::written, this, &UpdateFirmware::onAcknowledgementWritten);
    connect(this, &UpdateFirmware::updateStart, this, &UpdateFirmware::onUpdateStart);
    connect(m_replyTimer, &QTimer::timeout, this, &UpdateFirmware::onUpdateTimeOut);
    connect(this, &UpdateFirmware::errorOccured, this, &UpdateFirmware::onErrorOccured);

    reopenLoader();
    m_pollTimer->start();
    // From the first step: a loader that never appears, or never opens, ends the transfer too.
    m_replyTimer->start(kLoaderWaitTimeouts * timeoutMs());
    QTimer::singleShot(popupDelayMs, this, [this] {
        if (!m_done)
            emit updateStart();
    });
}

UpdateFirmware::~UpdateFirmware()
{
    delete m_progress;
    if (m_workerThread) {
        m_workerThread->quit();
        m_workerThread->wait();
        // The thread has ended, so its objects may be touched from here.
        m_worker->usbClose();
        delete m_worker;
        delete m_workerThread;
    }
}

void UpdateFirmware::waitFinished()
{
    while (!m_done)
        localWait(100);
}

void UpdateFirmware::reopenLoader()
{
    QMetaObject::invokeMethod(m_worker, &UsbThreadUpdate::usbInitBoot, Qt::QueuedConnection);
}

void UpdateFirmware::send(const QByteArray& frame)
{
    emit usbTxData(LoaderFrame::toOutReport(frame));
}

bool UpdateFirmware::progressShowing() const
{
    return m_progress && m_progress->isOpen();
}

void UpdateFirmware::onTimerOut()
{
    if (m_done)
        return;
    emit usbTask();
    if (!m_loaderOpen)
        reopenLoader();
}

void UpdateFirmware::onUsbInitFinish()
{
    qDebug() << "UpdateFirmware::onUsbInitFinish";
    m_loaderOpen = true;
}

void UpdateFirmware::onUsbRead(QByteArray report)
{
    m_loaderOpen = true;
    if (m_done || m_acknowledging || report.size() < 4 || static_cast<uint8_t>(report.at(1)) != LoaderFrame::Request)
        return;
    const auto* data = reinterpret_cast<const uint8_t*>(report.constData());
    const int block = data[2] << 8 | data[3];
    m_lastRequested = block;

    if (block == LoaderFrame::acceptedBlock) {
        if (m_expectedBlock != LoaderFrame::acceptedBlock)
            return; // not after our end frame: nothing was accepted
        qDebug() << "UpdateFirmware::onUsbRead image accepted";
        send(LoaderFrame::build(LoaderFrame::Request)); // final acknowledgement 01 FF FF
        // Complete only once the loader has it: a link lost on the way leaves it waiting for the
        // image again.
        m_acknowledging = true;
        m_replyTimer->start(timeoutMs());
        QMetaObject::invokeMethod(m_worker, &UsbThreadUpdate::flush, Qt::QueuedConnection);
        return;
    }
    if (block == m_expectedBlock) {
        serve(block);
    } else if (block == m_lastServed) {
        // The loader missed our answer: send it again. Not progress, so the time-out runs on.
        qDebug() << "UpdateFirmware::onUsbRead repeated request, block:" << block;
        send(m_image.frameFor(block));
    }
}

void UpdateFirmware::serve(int block)
{
    const bool end = m_image.isEndBlock(block);
    send(m_image.frameFor(block));
    m_lastServed = block;
    m_expectedBlock = end ? LoaderFrame::acceptedBlock : block + 1;
    m_replyTimer->start(timeoutMs()); // the time-out counts from the last progress
    m_failure = Outcome::Running; // an error before it was recovered from
    if (block == 0 && !end) {
        m_pollTimer->start(transferTickMs);
        emit updateStart();
    }
    emit progress(m_image.progressFor(block));
}

void UpdateFirmware::onAcknowledgementWritten()
{
    if (!m_acknowledging)
        return; // the link was lost before it went out
    m_acknowledging = false;
    emit errorOccured(FirmwareTransferUi::Success);
}

void UpdateFirmware::onUsbError()
{
    qDebug() << "UpdateFirmware::onUsbError running:" << m_running << "acknowledging:" << m_acknowledging;
    m_loaderOpen = false;
    m_acknowledging = false;
    // A loader that comes back starts again from block 0.
    m_lastRequested = 0;
    m_expectedBlock = 0;
    m_lastServed = -1;
    // Kept as the cause also before the popup opens: told only should the transfer fail.
    if (!m_done)
        emit errorOccured(FirmwareTransferUi::UsbError);
}

void UpdateFirmware::onUpdateTimeOut()
{
    qDebug() << "UpdateFirmware::onUpdateTimeOut lastRequested:" << m_lastRequested;
    onErrorOccured(FirmwareTransferUi::TimedOut);
}

void UpdateFirmware::onErrorOccured(int code)
{
    qDebug() << "UpdateFirmware::onErrorOccured code:" << code;
    if (m_done)
        return;
    if (code == FirmwareTransferUi::Success) {
        finish(Outcome::Succeeded);
        return;
    }
    // The first failure since the last progress is told, once the transfer has ended: a loader
    // that went away may come back and start again from block 0 before the time-out (which the
    // failure does not extend) runs out, and then the upgrade has not failed.
    if (m_failure == Outcome::Running)
        m_failure = code == FirmwareTransferUi::UsbError ? Outcome::UsbError : Outcome::TimedOut;
    if (code == FirmwareTransferUi::TimedOut)
        finish(m_failure);
}

void UpdateFirmware::onUpdateStart()
{
    if (m_running) {
        qDebug() << "UpdateFirmware is running.";
        return;
    }
    qDebug() << "UpdateFirmware::onUpdateStart";
    m_running = true;
    FirmwareTransferUi* ui = FirmwareTransferUi::installed();
    if (!ui)
        return;
    m_progress = ui->openProgress();
    if (!m_progress)
        return;
    connect(this, &UpdateFirmware::progress, m_progress, &FirmwareProgress::setProgress);
    connect(m_progress, &FirmwareProgress::aborted, this, &UpdateFirmware::onProgressAborted);
}

void UpdateFirmware::onProgressAborted()
{
    qDebug() << "UpdateFirmware::onProgressAborted";
    if (m_acknowledging)
        return; // the loader has taken the whole image: its acknowledgement ends the transfer
    finish(Outcome::Aborted);
}

void UpdateFirmware::finish(Outcome outcome)
{
    if (m_done)
        return;
    qDebug() << "UpdateFirmware::finish outcome:" << static_cast<int>(outcome);
    m_outcome = outcome;
    m_done = true;
    m_pollTimer->stop();
    m_replyTimer->stop();
    // The popup first: left up, it would say "updating" over a transfer that no longer runs.
    if (progressShowing())
        m_progress->close();
    FirmwareTransferUi* ui = FirmwareTransferUi::installed();
    if (!ui)
        return;
    switch (outcome) {
    case Outcome::Succeeded:
        ui->showResult(FirmwareTransferUi::Success);
        break;
    case Outcome::UsbError:
        ui->showResult(FirmwareTransferUi::UsbError);
        break;
    case Outcome::TimedOut:
        ui->showResult(FirmwareTransferUi::TimedOut);
        break;
    case Outcome::Running:
    case Outcome::Aborted: // the installer chose it: nothing to tell
    case Outcome::Refused: // told before anything was sent
        break;
    }
}
